#pragma once

#include "engine/core/event.h"
#include "utilities/static_instance.h"

namespace Jestrum {

/// The player's coins. The balance is up to date when an event is raised, but is not saved by itself: it
/// goes along when the game next is.
class MoneyController : public Korvath::Utilities::StaticInstance<MoneyController> {
public:
    static inline Engine::Event<int /*amount*/> OnMoneySpend;
    static inline Engine::Event<int /*amount*/> OnMoneyAdded;

    int GetMoney() const { return _money; }
    bool CheckMoney(int amount) const { return _money >= amount; }
    void AddMoney(int amount);
    /// Does nothing at all, and answers false, when the balance is short.
    bool SpendMoney(int amount);

    void LoadMoney();
    void SaveMoney() const;

private:
    void OnCreate() override;

    void ChangeBalance(std::int64_t change);

    int _money = 0;
};

} // namespace Jestrum
