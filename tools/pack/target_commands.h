#pragma once
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ar/vision/target_index.h"

namespace orvella {

// The targets' index from their folders (target_folder.h): each picture's
// features and quality score. Throws TargetFolderError, or
// std::runtime_error for a picture that cannot be read.
std::vector<vision::IndexedTarget> BuildTargetIndex(const std::filesystem::path& contentDir);

// orvella-pack targets ..., given the arguments after "targets":
//   build CONTENT_DIR         writes CONTENT_DIR/targets/targets.index and
//                             prints each target's score, marking those
//                             under 40 "hard to recognise"
//   check CONTENT_DIR         prints every target's score from the index;
//                             fails when the index is missing, damaged or
//                             no longer matches the folders
//   query CONTENT_DIR IMAGE   the target seen in IMAGE: its name, then its
//                             picture's corners, one "x y" line each
//                             (top-left, top-right, bottom-right,
//                             bottom-left, pixels), or "no target"
// Returns 0, 1 for a failed check, no target or a fault (told on err), 2
// for a bad use.
int RunTargetsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace orvella
