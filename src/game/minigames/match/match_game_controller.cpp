/*
 * Runs one puzzle, from filling the table to handing out the cards. Clicks and enters on the
 * objects arrive as events and build links, while the frame update moves the free end of the
 * unfinished one. A line is held in `_currentLink` until it reaches a second object and in
 * `_links` from then on. The third finished link closes the table for input, has all of them
 * judged, and starts the routine that ends the game after the verdict.
 */
#include "game/minigames/match/match_game_controller.h"

#include "game/core/data/global_save_data.h"
#include "game/core/flow/game_manager.h"
#include "utilities/input_handler.h"

namespace Jestrum::MatchGame {

using namespace Engine;

using Tovarin::Utility::GenericUtilities::InputHandler;

namespace {
/// How long the verdict on the lines shows.
constexpr float VerdictDuration = 1.0F;

bool IsOnline() {
    return GameManager::Instance()->IsInternetConnectionActive();
}

template <class Kind>
std::size_t IndexOf(const std::vector<Ref<Kind>>& objects, const Ref<MatchGameObject>& object) {
    return static_cast<std::size_t>(std::ranges::find(objects, object.As<Kind>()) - objects.begin());
}
} // namespace

const LinkLevelAsset& MatchGameController::CurrentLevel() const {
    if (levels.empty()) {
        throw Error("The match game has no puzzle.");
    }
    // The stored level keeps counting and wraps here: with 5 puzzles, level 7 shows the one at
    // index 2.
    return levels[static_cast<std::size_t>(GlobalSaveData::CurrentEmojiPuzzleLevel) % levels.size()];
}

void MatchGameController::PrepareMiniGame() {
    InitializeMatchGame();
    TableGameController::PrepareMiniGame();
}

void MatchGameController::InitializeMatchGame() {
    for (std::size_t i = 0; i < emojiObjects.size(); ++i) {
        Listen(*emojiObjects[i]);
        // `at` throws if the puzzle has fewer emojis than the table has places.
        emojiObjects[i]->Init(CurrentLevel().Emojis().at(i));
    }
    for (std::size_t i = 0; i < memeObjects.size(); ++i) {
        Listen(*memeObjects[i]);
        memeObjects[i]->Init(CurrentLevel().MemeCards().at(i));
    }
}

void MatchGameController::Listen(MatchGameObject& object) {
    object.MatchObjectClicked.Subscribe(this, &MatchGameController::CreateNewLine);
    object.MatchObjectEntered.Subscribe(this, &MatchGameController::TryMatchObject);
}

void MatchGameController::ResetMiniGame() {
    _isActive = false;
    StopAllRoutines();
    DropCurrentLine();
    // The list is emptied before the loop because each destroyed link raises an event that erases
    // it from `_links`, which would change the list being walked.
    for (const Ref<Link>& link : std::exchange(_links, {})) {
        link->DestroyLink();
    }
}

void MatchGameController::CreateNewLine(MatchGameObject& object) {
    if (!IsOnline() || !_isActive) {
        return;
    }
    DropCurrentLine();
    // Must come before the new link is attached. The object's event reaches every link subscribed
    // to it, so a later call would destroy the new line as well.
    DestroyLinkOfObject(object);
    _currentLink = Instantiate(linkPrefab, Object());
    _currentLink->Initialize(object);
    _currentLink->OnLinkDestroyed.Subscribe(this, &MatchGameController::DestroyLink);
}

void MatchGameController::OnFrame() {
    // Without a connection the line stays where it is, even if the finger is lifted, and is dealt
    // with once the connection is back.
    if (!_currentLink || !IsOnline()) {
        return;
    }
    RaycastHit hit;
    if (!InputHandler::GetMouseButton()) {
        DropCurrentLine();
    } else if (InputHandler::RaycastWithMousePosition(hit, Physics::Unlimited, AllLayers)) {
        _currentLink->UpdateLinkSecondPosition(hit.point, static_cast<int>(_links.size()));
    }
}

void MatchGameController::DropCurrentLine() {
    if (const Ref<Link> link = std::exchange(_currentLink, nullptr)) {
        link->DestroyLink();
    }
}

void MatchGameController::TryMatchObject(MatchGameObject& object) {
    // The group test also rules out the object that the line started from.
    if (!IsOnline() || !_currentLink || object.groupNumber == _currentLink->FirstObject()->groupNumber) {
        return;
    }
    // Replacing a link takes the old one out of `_links` first. With two links made, a new line
    // onto a linked object brings the count to 1 and back to 2, so nothing is judged yet.
    DestroyLinkOfObject(object);
    _currentLink->SetSecondObject(object);
    _links.push_back(std::exchange(_currentLink, nullptr));
    if (_links.size() == LinkCount) {
        AllLinksAreMade();
    }
}

void MatchGameController::AllLinksAreMade() {
    // Stops new lines from being started while the verdict shows.
    _isActive = false;
    std::vector<int> wonIds;
    for (const Ref<Link>& link : _links) {
        link->AllLinksCompleted();
        const std::size_t meme = IndexOf(memeObjects, link->GetMemeObject());
        const std::size_t emoji = IndexOf(emojiObjects, link->GetEmojiObject());
        // An order of 2, 0, 1 means that the first meme belongs to the third emoji. The comparison
        // is safe across signs, so a negative entry matches no emoji.
        const bool isCorrect = std::cmp_equal(emoji, CurrentLevel().CorrectOrder().at(meme));
        link->LinkFinalize(isCorrect);
        if (isCorrect) {
            wonIds.push_back(CurrentLevel().MemeCards()[meme]->id);
        }
    }
    if (!wonIds.empty()) {
        // Won as it is judged, with the next puzzle and the cards: the verdict only shows what is stored.
        CountPuzzle();
        WinAhead(wonIds);
    }
    StartRoutine(EndMiniGame(std::move(wonIds)));
}

// Takes the ids by value, since the routine outlives the call that started it and needs them after
// the wait.
Routine MatchGameController::EndMiniGame(std::vector<int> wonIds) {
    co_await Seconds(VerdictDuration);
    if (wonIds.empty()) {
        // A lost game ends after its verdict, and until then the home button may still leave the same puzzle.
        CountPuzzle();
        FailMiniGame(false);
    } else {
        FinishGameWithCardsGiven(wonIds);
    }
}

void MatchGameController::CountPuzzle() {
    GlobalSaveData::CurrentEmojiPuzzleLevel =
        Engine::Range::CountOn<GlobalSaveData>("CurrentEmojiPuzzleLevel", GlobalSaveData::CurrentEmojiPuzzleLevel, 1);
    GlobalSaveData::Store();
}

} // namespace Jestrum::MatchGame
