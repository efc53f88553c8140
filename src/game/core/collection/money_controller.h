#pragma once

#include "engine/core/event.h"
#include "utilities/static_instance.h"

namespace Jestrum {

/// The player's coins. Every change of the balance is stored at once, with whatever else its frame has changed in the
/// player's progress, before any event tells of it.
class MoneyController : public Korvath::Utilities::StaticInstance<MoneyController> {
public:
    static inline Engine::Event<int /*amount*/> OnMoneySpend;
    static inline Engine::Event<int /*amount*/> OnMoneyAdded;

    int GetMoney() const { return _money; }
    bool CheckMoney(int amount) const { return _money >= amount; }
    /// Pays and shows at once.
    void AddMoney(int amount);
    /// Pays now, in the frame of what earns the coins; the counter hears of them only when `ShowPaid` shows them. Until
    /// then they are stored as unshown, and a launch shows them.
    void Pay(int amount);
    /// Shows coins that `Pay` has paid already, as far as they are still unshown, and stores them as shown.
    void ShowPaid(int amount);
    /// Does nothing at all, and answers false, when the balance is short.
    bool SpendMoney(int amount);

    void LoadMoney();
    void SaveMoney() const;

private:
    void OnCreate() override;

    /// Changes the balance by `change`, of which `unshown` coins are still to be shown, in one write.
    void ChangeBalance(std::int64_t change, int unshown);

    int _money = 0;
};

} // namespace Jestrum
