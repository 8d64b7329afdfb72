#include "metafile/emf/emf_records.h"

namespace torvi::metafile {

const char* EmfRecordName(std::int32_t type) {
  switch (type) {
#define TORVI_EMF_RECORD_NAME(name, value) \
  case name: return #name;
    TORVI_EMF_RECORD_TYPES(TORVI_EMF_RECORD_NAME)
#undef TORVI_EMF_RECORD_NAME
    default: return nullptr;
  }
}

}  // namespace torvi::metafile
