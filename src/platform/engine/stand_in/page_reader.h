#pragma once
// What the two entry points do once their arguments are checked: read a page with
// Tesseract and write the answer the system parses.

#include <string>

#include "engine_config.h"

namespace torvi::engine {

// Recognises the page at imagePath as the configuration asks (model folder,
// character list, page direction) and returns the recognition answer: one region
// per text line, its words as sub-regions and their characters as leaves, with
// corner points in the upright page's pixels. Throws std::runtime_error on failure.
std::string RecognizePage(const EngineConfig& config, const std::string& imagePath);

// Finds how the page at imagePath is turned, with the orientation model in
// modelsRoot, and returns the rotation answer whose direction recognition then
// honours. Throws std::runtime_error on failure.
std::string DetectPageDirection(const std::string& modelsRoot, const std::string& imagePath);

// The clockwise quarter turns that make a page of this direction upright. The
// direction is the page's own clockwise turn in degrees ("0", "90", "180", "270");
// any other text leaves the page as it is.
int UprightQuarterTurns(const std::string& direction);

}  // namespace torvi::engine
