/*
 * Keeps the parsed tables of one face together, all filled in by the constructor. Members are
 * initialised in the order declared here, so directory must stay first, and hhea and maxp must
 * stay above hmtx, which is read with their counts.
 */
#pragma once
// Every table reader run over one face, the way the font file object will run them.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "fonts/sfnt/cmap_table.h"
#include "fonts/sfnt/hdmx_table.h"
#include "fonts/sfnt/head_table.h"
#include "fonts/sfnt/kern_table.h"
#include "fonts/sfnt/maxp_table.h"
#include "fonts/sfnt/metrics_header_table.h"
#include "fonts/sfnt/metrics_table.h"
#include "fonts/sfnt/name_table.h"
#include "fonts/sfnt/os2_table.h"
#include "fonts/sfnt/post_table.h"
#include "fonts/sfnt/sfnt_directory.h"

namespace fonttest {

struct ParsedFace {
  explicit ParsedFace(std::span<const std::uint8_t> bytes, std::uint64_t position);

  torvi::fonts::SfntDirectory directory;
  torvi::fonts::HeadTable head;
  torvi::fonts::HheaTable hhea;
  torvi::fonts::MaxpTable maxp;
  torvi::fonts::Os2Table os2;
  torvi::fonts::PostTable post;
  torvi::fonts::NameTable name;
  torvi::fonts::HmtxTable hmtx;
  std::unique_ptr<torvi::fonts::CmapTable> cmap;
  torvi::fonts::KernPairs kern;
  // These three stay empty when the font lacks the table, whereas kern is then left
  // default-initialised.
  std::optional<torvi::fonts::HdmxTable> hdmx;
  std::optional<torvi::fonts::VheaTable> vhea;
  std::optional<torvi::fonts::VmtxTable> vmtx;
};

}  // namespace fonttest
