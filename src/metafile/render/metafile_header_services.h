#pragma once
// The metafile layer's services to the image code below it.

namespace torvi::metafile {

// Makes the image code read metafile headers through MetafileImage and draw metafiles
// through the renderers. Done once when the library loads; calling it again does
// nothing harmful.
void RegisterMetafileServices();

}  // namespace torvi::metafile
