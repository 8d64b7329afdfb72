// The shared library is assembled from the layers' static libraries; this file only
// gives the target a source of its own.
