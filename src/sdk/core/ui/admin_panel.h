#pragma once

#include "engine/scene/scene.h"

#include <map>
#include <optional>

namespace Engine {
class Button;
class Text;
} // namespace Engine

namespace Tovarin::MarketingSDK::Core::UI {

/// An entry of the admin panel.
class AdminPanelItem : public Engine::Component {
public:
    void Initialize() { OnInitialized(); }

private:
    virtual void OnInitialized() = 0;
};

/// A titled value with a button that copies it. A value whose title names a secret is shown masked, and copied whole.
class LineItemAdminPanelItem : public AdminPanelItem {
public:
    Engine::Ref<Engine::Text> idText;
    Engine::Ref<Engine::Button> copyButton;

    void UpdateInfo(const std::string& title, const std::string& value);

private:
    void OnCreate() override;
    void OnInitialized() override {}

    std::string _id;
};

/// The developers' list of ids and states, which the modules fill. An item goes last unless it is given a place.
class AdminPanel : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> adminPanelItemParent;
    Engine::Template<LineItemAdminPanelItem> lineItemAdminPanelPrefab;
    /// Items of other kinds, by the name that a module asks for.
    std::map<std::string, Engine::Template<AdminPanelItem>> itemPrefabs;
    Engine::Ref<Engine::Button> closeButton;

    void ShowPanel() { Object()->SetActive(true); }

    Engine::Ref<LineItemAdminPanelItem> AddAdminPanelItemWithLineItem(const std::string& title,
                                                                      const std::string& value,
                                                                      std::optional<int> siblingIndex = {});
    void AddAdminPanelItemWithPrefab(const std::string& resourceName, std::optional<int> siblingIndex = {});

private:
    void OnCreate() override;
};

} // namespace Tovarin::MarketingSDK::Core::UI
