/*
 * Builds the views that the SDK's panels and dummy ads work with. A builder makes its root a
 * screen, adds the SDK component to that root and fills the component's fields with the widgets it
 * has made; no press is handled here. The ad builders leave the screen itself to the placeholder
 * looks, which set it up on their own layers. The timed rewarded ad is the plain rewarded one with
 * a countdown added to the same root.
 */
#include "scenes/sdk/sdk_views.h"

#include "scenes/sdk/placeholder_ad_looks.h"
#include "sdk/core/ui/admin_panel.h"
#include "sdk/core/ui/dummy_ads.h"
#include "sdk/core/ui/info_dialog_panel.h"
#include "sdk/core/ui/privacy_policy_panel.h"
#include "sdk/core/ui/reward_countdown.h"

namespace Jestrum::Scenes {

using namespace Theme;
using Engine::Ref;
using Engine::SceneObject;

namespace {

// The order matters: the admin panel covers a full-screen placeholder ad, which lies on
// Layer::System itself, consent covers the admin panel, and a toast shows above them.
constexpr int AdminLayer = Layer::System + 1;
constexpr int ConsentLayer = Layer::System + 2;
constexpr int ToastLayer = Layer::System + 3;

constexpr float AdminRowHeight = 190.0F;
constexpr float AdminRowGap = 16.0F;

struct ConsentView {
    Ref<SceneObject> root;
    Ref<Engine::Text> title;
    Ref<Engine::Button> accept;
    Ref<Engine::Button> reject;
    Ref<Engine::Button> terms;
    Ref<Engine::Button> privacy;
};

/// Refusing is as easy as accepting: the two buttons have one size.
ConsentView AddConsentView(SceneObject& parent, const Words& title, const Words& question) {
    const Dialog dialog = AddDialog(parent, Term("Consent/Ribbon"), {940, 1480});
    // Both consent dialogs are built under one root, so each starts hidden until its own root is
    // activated.
    dialog.root->SetActive(false);

    ConsentView view{dialog.root};
    Icon(dialog.body, "shield", At::Top(0, -230).Size(210));
    view.title = Title(dialog.body, title, At::Top(0, -440).Size(820, 200), 80, Palette::Gold);
    Label(dialog.body, question, At::Top(0, -735).Size(800, 350), 44);

    view.terms =
        TextButton(dialog.body, Term("Consent/Terms"), "document", At::Bottom(-210, 460).Size(400, 140), Hue::Paper);
    view.privacy =
        TextButton(dialog.body, Term("Consent/Privacy"), "lock", At::Bottom(210, 460).Size(400, 140), Hue::Paper);
    view.accept =
        TextButton(dialog.body, Term("Consent/Accept"), "check", At::Bottom(0, 295).Size(820, 150), Hue::Green);
    view.reject = TextButton(dialog.body, Term("Consent/Reject"), "close", At::Bottom(0, 130).Size(820, 150), Hue::Red);
    return view;
}

/// Stacks its object's children from the top down, whenever their number has changed.
class RowStack : public Engine::Component {
private:
    void OnLateFrame() override {
        // The exchange stores the new count and hands back the old one, so a frame without a
        // change ends here. Only the number is compared: a row that changes its height, or is
        // swapped for another within one frame, does not start a new layout.
        if (std::exchange(_rowCount, Object()->ChildCount()) == Object()->ChildCount()) {
            return;
        }

        // Ends as the offset for the next row and so as the content's height, with one gap below
        // the last row. With rows of 190 and gaps of 16, the rows start at 16 and 222, and two of
        // them make a content of 428.
        float down = AdminRowGap;
        for (SceneObject* row : Object()->Children()) {
            const float height = Engine::RectOf(*row)->Size().y;
            // Only the offset is new; the row keeps the height it was built with.
            Put(row, At::Row(down, height, AdminRowGap));
            down += height + AdminRowGap;
        }
        Engine::RectOf(*this)->SetSizeDelta({0, down});
    }

    int _rowCount = 0;
};

Ref<SdkUI::LineItemAdminPanelItem> BuildAdminLine(SceneObject& root) {
    root.name = "Admin line";
    // The offset of 0 is provisional, but the height is not: RowStack reads it back when it places
    // the line.
    Put(root, At::Row(0, AdminRowHeight));
    Tile(root, At::Fill());

    const auto line = root.Add<SdkUI::LineItemAdminPanelItem>();
    // The right inset of 176 keeps a long id off the copy button, which is centred 92 from that
    // edge and reaches 92 + 65 = 157.
    line->idText = AlignLeft(Label(root, "", At::Fill(32, 24, 176, 16), 40));
    line->copyButton = IconButton(root, "copy", At::Right(-92, 4).Size(130));
    return line;
}

} // namespace

Ref<SdkUI::PrivacyPolicyPanel> BuildConsentPanel(SceneObject& root) {
    root.name = "Consent panel";
    MakeScreen(root, ConsentLayer);
    const auto panel = root.Add<SdkUI::PrivacyPolicyPanel>();

    const ConsentView gdpr = AddConsentView(root, "", Term("Consent/GdprQuestion"));
    panel->gdprPanel = gdpr.root;
    // Only this view hands its title text to the panel; the policy view keeps the title it is
    // built with.
    panel->gdprPanelTitleText = gdpr.title;
    panel->gdprPanelAcceptButton = gdpr.accept;
    panel->gdprPanelRejectButton = gdpr.reject;
    panel->gdprPanelTermsOfUseButton = gdpr.terms;
    panel->gdprPanelPrivacyPolicyButton = gdpr.privacy;

    const ConsentView policy = AddConsentView(root, Term("Consent/PolicyTitle"), Term("Consent/PolicyQuestion"));
    panel->privacyPanel = policy.root;
    panel->privacyPanelAcceptButton = policy.accept;
    panel->privacyPanelRejectButton = policy.reject;
    panel->privacyPanelTermsOfUseButton = policy.terms;
    panel->privacyPanelPrivacyPolicyButton = policy.privacy;
    return panel;
}

Ref<SdkUI::InfoDialogPanel> BuildToast(SceneObject& root) {
    root.name = "Toast";
    MakeScreen(root, ToastLayer);
    const Ref<Engine::Image> slab = Tile(root, At::Center().Size(900, 260));
    // Centred 20 units inside the slab's left edge, the badge reaches 20 + 85 = 105, so the
    // message starts at 130.
    const Ref<Engine::Image> badge = Picture(slab, "ui/disc", At::Left(20, 6).Size(170), Palette::Violet);
    Icon(badge, "info", At::Fill(34));
    PopIn(badge, 0.1F);

    const auto toast = root.Add<SdkUI::InfoDialogPanel>();
    toast->infoMessagePanel = slab->Object()->Add<Engine::CanvasGroup>();
    // The toast lies over the other views, so it must let touches through to the buttons beneath
    // it.
    toast->infoMessagePanel->SetBlocksTouches(false);
    toast->infoMessageText = Label(slab, "", At::Fill(130, 24, 40, 20), 58);
    // A page's address may be long; it breaks after its slashes and shrinks to the smallest size still read.
    toast->infoMessageText->EditStyle().minSize = 36.0F;
    return toast;
}

Ref<SdkUI::AdminPanel> BuildAdminPanel(SceneObject& root) {
    root.name = "Admin panel";
    MakeScreen(root, AdminLayer);
    const Dialog dialog = AddDialog(root, "Admin Panel", {940, 1480}, Hue::Blue);
    const Ref<Engine::ScrollView> list = ScrollList(Well(dialog.body, At::Fill(44, 60, 44, 130)), At::Fill(4));
    // The stack has to sit on the very object that the panel gets as the parent of its lines,
    // because it lays out its own object's children.
    list->content->Object()->Add<RowStack>();

    const auto panel = root.Add<SdkUI::AdminPanel>();
    panel->adminPanelItemParent = list->content->Object();
    panel->lineItemAdminPanelPrefab = BuildAdminLine;
    panel->closeButton = CloseButton(dialog.body);
    return panel;
}

Ref<SdkUI::DummyBannerAd> BuildDummyBanner(SceneObject& root) {
    root.name = "Dummy banner";
    const auto banner = root.Add<SdkUI::DummyBannerAd>();
    banner->backgroundImage = AddPlaceholderBanner(root);
    return banner;
}

Ref<SdkUI::DummyInterstitialAd> BuildDummyInterstitial(SceneObject& root) {
    root.name = "Dummy interstitial";
    const Ref<SceneObject> card = AddPlaceholderAdCard(root, Term("Ads/InterstitialMessage"));

    const auto ad = root.Add<SdkUI::DummyInterstitialAd>();
    // Lies within the 300 units that the card leaves free at its bottom.
    ad->closeButton = PrimaryButton(card, Term("Common/Continue"), "play", At::Bottom(0, 180));
    return ad;
}

Ref<SdkUI::DummyRewardedAd> BuildDummyRewarded(SceneObject& root) {
    root.name = "Dummy rewarded ad";
    const Ref<SceneObject> card = AddPlaceholderAdCard(root, Term("Ads/RewardedMessage"));

    const auto ad = root.Add<SdkUI::DummyRewardedAd>();
    ad->claimButton = PrimaryButton(card, Term("Common/Collect"), "gift", At::Bottom(0, 180));
    // A child of the root and not of the card, so it is placed from the screen's corner and takes
    // no part in the card's pop-in.
    ad->closeButton = IconButton(root, "close", At::TopRight(-100, -100).Size(136, 144), Hue::Red);
    return ad;
}

Ref<SdkUI::RewardCountdown> BuildTimedRewarded(SceneObject& root) {
    const auto countdown = root.Add<SdkUI::RewardCountdown>();
    countdown->ad = BuildDummyRewarded(root);
    // Must follow BuildDummyRewarded, which gives the same root its own name.
    root.name = "Timed rewarded ad";

    // The rewarded builder does not return its card, so it is found through the claim button. This
    // holds only while that button is a direct child of the card.
    const Ref<SceneObject> card = countdown->ad->claimButton->Object()->Parent();
    // The bar is centred on the lower edge of the card's picture, which ends 430 + 280 = 710 below
    // the card's top.
    countdown->progress = ProgressBar(card, At::Top(0, -710).Size(640, 72), Palette::Gold);
    return countdown;
}

} // namespace Jestrum::Scenes
