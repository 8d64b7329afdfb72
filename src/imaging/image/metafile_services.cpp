/*
 * Keeps one process-wide slot for the metafile players, guarded by a mutex, and supplies the
 * throwing defaults of the two interfaces. Register fills the slot; while it is empty, Get throws.
 */
#include "imaging/image/metafile_services.h"

#include <mutex>

#include "foundation/errors.h"

namespace torvi::imaging {
namespace {
std::mutex registryMutex;
// Built on first use, so a registration made during another file's static initialisation finds it
// ready. Callers hold registryMutex.
std::shared_ptr<MetafileServices>& Registered() {
  static std::shared_ptr<MetafileServices> services;
  return services;
}
}  // namespace

std::unique_ptr<MetafileDrawing> MetafileRenderer::RenderFitted(const RenderSettings&, std::int32_t, std::int32_t) {
  throw NotSupportedException("This metafile renderer cannot draw onto a bitmap.");
}

std::unique_ptr<MetafileRenderer> MetafileServices::CreateRenderer(std::shared_ptr<Stream>, const MetafileHeader&,
                                                                   const MetafileRenderContext&) {
  throw NotSupportedException("No metafile players (WMF, EMF, EMF+) are registered.");
}

void MetafileServices::Register(std::shared_ptr<MetafileServices> services) {
  std::lock_guard lock(registryMutex);
  // Replaces an earlier registration; a null pointer empties the slot again.
  Registered() = std::move(services);
}

MetafileServices& MetafileServices::Get() {
  std::lock_guard lock(registryMutex);
  if (!Registered()) {
    throw NotSupportedException("No metafile players (WMF, EMF, EMF+) are registered.");
  }
  return *Registered();
}

}  // namespace torvi::imaging
