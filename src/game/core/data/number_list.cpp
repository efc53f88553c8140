/*
 * Splits text at commas and keeps the pieces that parse as int, so "1,x,7" yields 1 and 7.
 */
#include "game/core/data/number_list.h"

#include "engine/core/reflection.h"
#include "engine/core/text.h"

namespace Jestrum {

std::vector<int> ParseNumberList(std::string_view text) {
    std::vector<int> numbers;
    for (const std::string_view piece : Engine::SplitText(text, ',')) {
        if (const std::optional<int> number = Engine::ParseText<int>(piece)) {
            numbers.push_back(*number);
        }
    }
    return numbers;
}

} // namespace Jestrum
