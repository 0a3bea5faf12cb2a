#pragma once
// The words zindle-cli uses for the styles, both in --style and in what
// --read prints, so that one can be fed back as the other.
#include <optional>
#include <string_view>

#include "rotation/script/script_job.h"

namespace zindle {

const char* StyleWord(RotationStyle style);
std::optional<RotationStyle> StyleNamed(std::string_view word);

}  // namespace zindle
