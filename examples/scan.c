/* Scans one image through the library's C interface and prints its text and its
 * visual lines, the way a thin wrapper in another language drives a scan.
 *
 *   scan <image> [model folder]
 *
 * The model folder defaults to the one the build assembled. */
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#include "torvi/torvi.h"

#ifndef TORVI_DEFAULT_MODEL_DIR
#define TORVI_DEFAULT_MODEL_DIR "models"
#endif

/* A wide copy of a command-line argument (UTF-8), or NULL when it isn't valid text. */
static wchar_t* Widen(const char* text) {
  size_t length = mbstowcs(NULL, text, 0);
  if (length == (size_t)-1) return NULL;
  wchar_t* wide = malloc((length + 1) * sizeof(wchar_t));
  if (wide != NULL) mbstowcs(wide, text, length + 1);
  return wide;
}

/* Tests the error slot after a call: prints and releases the failure, if there was one,
 * and clears the slot for the next call. A failed call leaves a zero result, so going
 * on would only report a later, misleading failure. */
static int Failed(char** error, const char* what) {
  if (*error == NULL) return 0;
  fprintf(stderr, "%s failed: %s\n", what, *error);
  Torvi_FreeHGlobal(*error);
  *error = NULL;
  return 1;
}

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    fprintf(stderr, "usage: %s <image> [model folder]\n", argv[0]);
    return 2;
  }
  /* Arguments are UTF-8 whatever the caller's locale. */
  if (setlocale(LC_CTYPE, "C.UTF-8") == NULL) setlocale(LC_CTYPE, "");
  wchar_t* image = Widen(argv[1]);
  wchar_t* models = Widen(argc == 3 ? argv[2] : TORVI_DEFAULT_MODEL_DIR);
  if (image == NULL || models == NULL) {
    fprintf(stderr, "the arguments are not valid UTF-8 text\n");
    free(image);
    free(models);
    return 2;
  }

  int status = 1;
  char* error = NULL;
  /* What this scan is handed, each released on its own at the end (0 and NULL are
   * ignored there). */
  TorviHandle options = 0, scanner = 0, result = 0, aligner = 0;
  char* text = NULL;
  char* lines = NULL;

  options = ConfigureOptions_CreateML(models, L"", &error);
  if (Failed(&error, "ConfigureOptions_CreateML")) goto done;
  /* Let the engine find and undo a page turned on its side or upside down. */
  ConfigureOptions_set_AutoRotate(options, 1, &error);
  if (Failed(&error, "ConfigureOptions_set_AutoRotate")) goto done;

  scanner = OcrScanner_Create(&error);
  if (Failed(&error, "OcrScanner_Create")) goto done;
  OcrScanner_ConfigureDependencies(scanner, options, &error);
  if (Failed(&error, "OcrScanner_ConfigureDependencies")) goto done;

  OcrScanner_ScanF(scanner, image, &error);
  if (Failed(&error, "OcrScanner_ScanF")) goto done;
  result = OcrScanner_get_Text(scanner, &error);
  if (Failed(&error, "OcrScanner_get_Text")) goto done;

  text = IOCRText_ToString(result, &error);
  if (Failed(&error, "IOCRText_ToString")) goto done;
  printf("%s\n", text);

  aligner = VisualTextAligner_Create(result, &error);
  if (Failed(&error, "VisualTextAligner_Create")) goto done;
  lines = VisualTextAligner_ToString(aligner, &error);
  if (Failed(&error, "VisualTextAligner_ToString")) goto done;
  printf("\n--- visual lines ---\n%s\n", lines);
  status = 0;

done:
  /* The scanner deletes its work file when disposed, also after a failed scan. */
  if (scanner != 0) {
    OcrScanner_Dispose(scanner, &error);
    if (Failed(&error, "OcrScanner_Dispose")) status = 1;
  }
  /* Only what this scan was given: Torvi_FreeAllAllocated would also release the
   * handles and texts of every other caller in the process. */
  Torvi_FreeHGlobal(lines);
  Torvi_FreeHGlobal(text);
  Torvi_FreeHandle(aligner);
  Torvi_FreeHandle(result);
  Torvi_FreeHandle(scanner);
  Torvi_FreeHandle(options);
  free(image);
  free(models);
  return status;
}
