#pragma once
// What the two entry points do once their arguments are checked: read a page with
// Tesseract and write the answer the system parses.

#include <string>

#include "engine_config.h"

namespace torvi::engine {

// Recognises the page at imagePath as the configuration asks and returns the
// recognition answer: one region per text line, its words as sub-regions and their
// characters as leaves, with corner points in the upright page's pixels. A page of
// many lines is cut into strips at blank rows and read in parallel on the call's share
// of threads (engine_threads.h), while the calling thread also finds the whole page's
// layout; the words read go back onto the whole page's lines, answered in its reading
// order (page_layout.h). Throws std::runtime_error on failure.
//
// The lines read: rec_model_dir (the language's folder; every <name>.traineddata in
// it is loaded), char_list_file (the characters recognition may answer with) and
// image_direction (how the page is turned). The language line only names the
// folder's language, which the folder already fixes. use_angle_cls asks for a
// classifier that turns single upside-down lines; Tesseract has none, so page
// turns come only from image_direction and the rotation entry.
std::string RecognizePage(const EngineConfig& config, const std::string& imagePath);

// Finds how the page at imagePath is turned, with the orientation model in
// modelsRoot, and returns the rotation answer whose direction recognition then
// honours. The page is judged in strips in parallel, their scores added up: first at a
// glance at a few characters of the first strips, and only when that leaves the
// direction in doubt as closely as the detector looks at a whole page. The decoded page is kept for a
// recognition call of the same file on the same thread. Throws std::runtime_error on
// failure.
std::string DetectPageDirection(const std::string& modelsRoot, const std::string& imagePath);

// The clockwise quarter turns that make a page of this direction upright. The
// direction is the page's own clockwise turn in degrees ("0", "90", "180", "270");
// any other text leaves the page as it is.
int UprightQuarterTurns(const std::string& direction);

}  // namespace torvi::engine
