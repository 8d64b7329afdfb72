/* What the C test programs share: checks that count failures, loading libtorvi.so
 * from the path given on the command line, and finding exports by name the way a
 * wrapper in another language binds them. */
#ifndef TORVI_TESTS_C_CHECK_H
#define TORVI_TESTS_C_CHECK_H

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int failures = 0;

#define CHECK(cond)                                                            \
  do {                                                                         \
    if (!(cond)) {                                                             \
      fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
      ++failures;                                                              \
    }                                                                          \
  } while (0)

static void* library;

/* Loads the library named by argv[1]; exits on failure. */
static inline void OpenLibrary(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: %s path/to/libtorvi.so\n", argv[0]);
    exit(2);
  }
  library = dlopen(argv[1], RTLD_NOW);
  if (library == NULL) {
    fprintf(stderr, "dlopen: %s\n", dlerror());
    exit(1);
  }
}

/* The exit status once every check has run. */
static inline int CloseLibrary(const char* program) {
  dlclose(library);
  if (failures == 0) printf("%s: all checks passed\n", program);
  return failures == 0 ? 0 : 1;
}

/* Looks an export up by name; POSIX returns functions as object pointers, so the
 * address is copied into the function pointer rather than cast. */
static inline void ResolveInto(void* function, size_t size, const char* name) {
  void* symbol = dlsym(library, name);
  if (symbol == NULL) {
    fprintf(stderr, "missing export %s\n", name);
    exit(1);
  }
  memcpy(function, &symbol, size);
}
#define RESOLVE(var, name) ResolveInto(&(var), sizeof(var), name)

#endif
