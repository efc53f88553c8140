#pragma once

#include "engine/core/event.h"

#include <boost/describe/class.hpp>

#include <string>

namespace Jestrum {

/// The game's feature switches, and the options that the debug console offers. config/debug_switches.json gives the
/// switches their start values, and its key "DebugConsole" lets the console open.
class DebugOptions {
public:
    /// The collection book has a button in the menu.
    static inline bool IsCollectionBookUI = true;
    /// Played cards pile up, and the winner of a meme-card game sweeps them into the collection.
    static inline bool IsMainGameTrade = false;
    static inline bool IsFirstRoomUpgradeSlow = true;
    /// Otherwise a first tap raises a card and a second one plays it.
    static inline bool IsCardPlaySingleTap = true;
    static inline bool IsInterAfterRoundTwo = false;
    static inline bool IsLeaderboardOpen = false;
    static inline bool IsStoreOpen = false;
    static inline bool IsWheelOpen = true;
    /// The sounds of buttons and events, beside those of the table.
    static inline bool IsNewSoundsOpen = false;
    /// The second set of crowd members and opponents.
    static inline bool IsNewCharacter = false;
    static inline bool IsCollectionBookNotForced = false;
    static inline bool IsStoreNotForced = false;
    static inline bool IsFirstRoomUpgradeFast = false;
    static inline bool IsOldFunnyBarUI = false;
    static inline bool IsInternetCheckerActive = true;
    static inline int OldFunnyBarMaxNumber = 0;
    /// Applied when the console closes.
    static inline float TimeScale = 1.0F;

    /// Tells the console that the option of this name has a new value.
    static inline Engine::Event<const std::string&> PropertyChanged;

    /// Throws when the file is malformed or names an unknown switch.
    static void LoadStartValues();
    /// Takes over the four switches that the remote configuration sets.
    static void SetRemoteConfigValues();
    /// Registers every option and switch with the debug console.
    static void OnStartup();

    static std::string LevelDataList();
    static void ShowAdminPanel();
    static void Enable10XTime();
    static void Disable10XTime() { TimeScale = 1.0F; }
    static void DisableAds();
    static void EnableAds();
    static void AddMoney();
    static void SetIsInternetCheckerActiveAB(bool isActive);

private:
    static inline int _moneyAmount = 100;

    BOOST_DESCRIBE_CLASS(DebugOptions, (),
                         (IsCollectionBookUI, IsMainGameTrade, IsFirstRoomUpgradeSlow, IsCardPlaySingleTap,
                          IsInterAfterRoundTwo, IsLeaderboardOpen, IsStoreOpen, IsWheelOpen, IsNewSoundsOpen,
                          IsNewCharacter, IsCollectionBookNotForced, IsStoreNotForced, IsFirstRoomUpgradeFast,
                          IsOldFunnyBarUI, IsInternetCheckerActive, OldFunnyBarMaxNumber, TimeScale),
                         (), ())
};

} // namespace Jestrum
