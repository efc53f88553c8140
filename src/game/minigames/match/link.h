#pragma once

#include "engine/render/line_renderer.h"
#include "game/minigames/match/match_game_object.h"

namespace Jestrum::MatchGame {

/// A line from one match object to the finger, and then to a second object.
class Link : public Engine::Component {
public:
    static constexpr float Width = 0.05F;

    Engine::Ref<Engine::LineRenderer> line;
    Engine::MaterialHandle neutralMaterial;
    Engine::MaterialHandle correctMaterial;
    Engine::MaterialHandle wrongMaterial;

    Engine::Event<Link&> OnLinkDestroyed;

    void Initialize(MatchGameObject& object);
    /// Later lines lie a little lower.
    void UpdateLinkSecondPosition(Engine::Vec3 position, int lineNumber) const;
    void SetSecondObject(MatchGameObject& object);

    const Engine::Ref<MatchGameObject>& FirstObject() const { return _object1; }
    Engine::Ref<MatchGameObject> GetMemeObject() const { return EndIn(MatchGameObject::MemeGroup); }
    Engine::Ref<MatchGameObject> GetEmojiObject() const { return EndIn(MatchGameObject::EmojiGroup); }

    void AllLinksCompleted() const;
    /// The line and both its ends show the verdict.
    void LinkFinalize(bool isCorrect) const;
    /// Frees both ends and removes the line.
    void DestroyLink();

private:
    Engine::Ref<MatchGameObject> EndIn(int group) const { return _object1->groupNumber == group ? _object1 : _object2; }
    void Attach(MatchGameObject& object);

    Engine::Ref<MatchGameObject> _object1;
    Engine::Ref<MatchGameObject> _object2;
};

} // namespace Jestrum::MatchGame
