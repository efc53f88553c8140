/*
 * Declares the builder of the widget screen and a lookup by type, so that a test can build the
 * screen once and then reach a widget without keeping a handle to it.
 */
#pragma once

#include "widgets/buttons/no_thanks_button.h"
#include "widgets/buttons/upgrade_button.h"
#include "widgets/countdown/animated_text_widget.h"
#include "widgets/countdown/countdown_image_widget.h"
#include "widgets/countdown/countdown_real_clock_widget.h"
#include "widgets/countdown/seconds_countdowns.h"
#include "widgets/effects/emoji_feedback_widget.h"
#include "widgets/effects/image_sequence_widget.h"
#include "widgets/effects/japanese_sun_pop.h"
#include "widgets/effects/ui_outline.h"
#include "widgets/effects/ui_particle_effect.h"
#include "widgets/interactive/accuracy_mechanic_widget.h"
#include "widgets/interactive/currency_hud_widget.h"
#include "widgets/interactive/multiplier_accuracy_widget.h"
#include "widgets/interactive/virtual_joystick_widget.h"
#include "widgets/progress/fill_widgets.h"
#include "widgets/progress/stage_progress_widget.h"
#include "widgets/progress/star_progress_widget.h"
#include "widgets/tutorial/tutorial_widgets.h"

namespace Tovarin::UI::Widgets {

/// One screen with one of every widget of the kit, dressed in the theme.
void BuildGallery();

/// The gallery's widget of that type.
template <class Widget>
Widget& Exhibit() {
    // The result of the search is dereferenced unchecked, so BuildGallery must have run and the
    // type must be on the screen. With several of one type, the first one found is returned.
    return *Engine::Scene::FindFirst<Widget>(true);
}

} // namespace Tovarin::UI::Widgets
