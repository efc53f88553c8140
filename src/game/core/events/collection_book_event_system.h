#pragma once

#include "engine/core/event.h"

namespace Jestrum {

/// The bus of the collection book.
struct CollectionBookEventSystem {
    static inline Engine::Event<> OnCardOpenRewarded;
    static inline Engine::Event<> OnInitializeCollectionBook;

    static void RaiseOnCardOpenRewarded() { OnCardOpenRewarded.Raise(); }
    static void RaiseOnInitializeCollectionBook() { OnInitializeCollectionBook.Raise(); }
};

} // namespace Jestrum
