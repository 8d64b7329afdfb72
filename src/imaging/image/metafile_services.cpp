#include "imaging/image/metafile_services.h"

#include <mutex>

#include "foundation/errors.h"

namespace torvi::imaging {
namespace {
std::mutex registryMutex;
std::shared_ptr<MetafileServices>& Registered() {
  static std::shared_ptr<MetafileServices> services;
  return services;
}
}  // namespace

std::unique_ptr<MetafileRenderer> MetafileServices::CreateRenderer(std::shared_ptr<Stream>, const MetafileHeader&,
                                                                   const MetafileRenderContext&) {
  throw NotSupportedException("Metafile rendering (WMF, EMF, EMF+) is not built into this library yet.");
}

void MetafileServices::Register(std::shared_ptr<MetafileServices> services) {
  std::lock_guard lock(registryMutex);
  Registered() = std::move(services);
}

MetafileServices& MetafileServices::Get() {
  std::lock_guard lock(registryMutex);
  if (!Registered()) {
    throw NotSupportedException("Metafile rendering (WMF, EMF, EMF+) is not built into this library yet.");
  }
  return *Registered();
}

}  // namespace torvi::imaging
