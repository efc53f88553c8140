#pragma once

#include "game/core/collection/card_types.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <string>

namespace Jestrum {

/// One question card, from assets/Questions.
struct Question {
    int id = 0;
    /// As its author worded it. Players read the translation of "Questions/Q_<id + 1>".
    std::string question{};
    CardTypeLookUp questionTypes{};

    int ID() const { return id; }
};
BOOST_DESCRIBE_STRUCT(Question, (), (id, question, questionTypes))

using QuestionHandle = std::shared_ptr<const Question>;

} // namespace Jestrum
