#pragma once

#include "engine/core/event.h"
#include "engine/tween/tween.h"
#include "game/core/cards/meme_card.h"
#include "game/minigames/match/link_level_asset.h"

namespace Engine {
class SpriteRenderer;
} // namespace Engine

namespace Jestrum::MatchGame {

/// Something on the match table that a line can start from or end on.
class MatchGameObject : public Engine::Component {
public:
    static constexpr int MemeGroup = 1;
    static constexpr int EmojiGroup = 2;

    /// Marks the ends of a line.
    Engine::Ref<Engine::SceneObject> greenOutline;
    /// Takes the green outline's place once the line is judged wrong; may be empty.
    Engine::Ref<Engine::SceneObject> wrongOutline;
    /// Say how the line was judged; either may be empty.
    Engine::Ref<Engine::SceneObject> correctMark;
    Engine::Ref<Engine::SceneObject> wrongMark;
    Engine::Ref<Engine::SceneObject> lineAnchorPoint;
    /// A line joins two objects of different groups.
    int groupNumber = 0;
    bool hasLink = false;
    /// Its partner, once all links are made.
    Engine::Ref<MatchGameObject> linkedObject;

    Engine::Event<MatchGameObject&> MatchObjectClicked;
    Engine::Event<MatchGameObject&> MatchObjectEntered;
    /// The line through this object, if there is one, must go.
    Engine::Event<> MatchObjectLinkDestroyed;

    /// Also takes away the verdict on an earlier line.
    void EnableGreenOutline(bool isShown) const;
    /// Shows how the object's line was judged, until the line goes.
    void ShowVerdict(bool isCorrect) const;
    void PlayScaleUpTween();
    void OnLinkDestroy() const { MatchObjectLinkDestroyed.Raise(); }

private:
    static constexpr float Duration = 0.3F;

    void OnCreate() override;
    void OnPointerPress() override { MatchObjectClicked.Raise(*this); }
    void OnPointerEnter() override { MatchObjectEntered.Raise(*this); }

    Engine::Tween _scaleTween;
    Engine::Vec3 _normalScale;
};

class MatchGameMemeObject : public MatchGameObject {
public:
    Engine::Ref<MemeCard> memeCard;

    void Init(const MemeCardHandle& card) const;
};

class MatchGameEmojiObject : public MatchGameObject {
public:
    Engine::Ref<Engine::SpriteRenderer> emojiSprite;
    EmojiProperties emojiProperty;

    void Init(const EmojiProperties& emoji);
};

} // namespace Jestrum::MatchGame
