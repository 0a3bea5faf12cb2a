#pragma once
// The one length the game limits that a typed text can still pass once the
// entries and names have passed their own checks: the campaign description
// value.
#include <optional>
#include <string>

#include "rotation/files/file_system.h"
#include "rotation/script/completion_notice.h"
#include "rotation/script/script_job.h"

namespace zindle {

// After the prompt: the description value (the description and the map list,
// as the game decodes it) within the game's limit.
std::optional<CompletionNotice> CheckDescriptionValue(const std::string& description, const RotationList& rotation,
                                                      FileSystem& files);

}  // namespace zindle
