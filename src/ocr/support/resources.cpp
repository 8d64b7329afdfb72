#include "ocr/support/resources.h"

#include <array>
#include <utility>

namespace torvi::ocr {

namespace {

// The engine reads "key value" lines; the "#" words are filled per scan and {0} to {3}
// are the model folders and the character list. CR LF line ends, none after the last.
constexpr std::string_view kPipelineTemplate =
    "#model load config\r\n"
    "use_gpu 0\r\n"
    "gpu_id 0\r\n"
    "gpu_mem 4000\r\n"
    "cpu_math_library_num_threads 10\r\n"
    "use_mkldnn 0\r\n"
    "\r\n"
    "#det config\r\n"
    "max_side_len 960\r\n"
    "det_db_thresh 0.3\r\n"
    "det_db_box_thresh 0.5\r\n"
    "det_db_unclip_ratio 2.0\r\n"
    "det_model_dir {0}\r\n"
    "\r\n"
    "#cls config\r\n"
    "use_angle_cls #use_angle_cls\r\n"
    "cls_model_dir {1}\r\n"
    "cls_thresh 0.9\r\n"
    "\r\n"
    "\r\n"
    "#rec config\r\n"
    "rec_model_dir {2}\r\n"
    "char_list_file {3}\r\n"
    "language #language\r\n"
    "\r\n"
    "#orientation config\r\n"
    "image_direction #image_direction\r\n"
    "\r\n"
    "#show the detection results\r\n"
    "visualize #visualize\r\n"
    "verbose 0\r\n"
    "\r\n"
    "#use_tensorrt\r\n"
    "use_tensorrt 0\r\n"
    "use_fp16 0";

constexpr std::array<std::pair<std::u16string_view, std::string_view>, 1> kResources{{
    {kPipelineTemplateResource, kPipelineTemplate},
}};

}  // namespace

std::optional<std::string_view> FindResource(std::u16string_view name) {
  for (const auto& [resourceName, bytes] : kResources) {
    if (resourceName == name) return bytes;
  }
  return std::nullopt;
}

}  // namespace torvi::ocr
