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

/* Prints the failure of the last call, if it failed; returns whether it did. */
static int Failed(char* error, const char* what) {
  if (error == NULL) return 0;
  fprintf(stderr, "%s failed: %s\n", what, error);
  Torvi_FreeHGlobal(error);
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
    return 2;
  }

  int status = 1;
  char* error = NULL;
  TorviHandle options = ConfigureOptions_CreateML(models, L"", &error);
  if (Failed(error, "ConfigureOptions_CreateML")) goto done;
  /* Let the engine find and undo a page turned on its side or upside down. */
  ConfigureOptions_set_AutoRotate(options, 1, &error);
  if (Failed(error, "ConfigureOptions_set_AutoRotate")) goto done;

  TorviHandle scanner = OcrScanner_Create(&error);
  if (Failed(error, "OcrScanner_Create")) goto done;
  OcrScanner_ConfigureDependencies(scanner, options, &error);
  if (Failed(error, "OcrScanner_ConfigureDependencies")) goto done;

  OcrScanner_ScanF(scanner, image, &error);
  if (Failed(error, "OcrScanner_ScanF")) goto done;
  TorviHandle result = OcrScanner_get_Text(scanner, &error);
  if (Failed(error, "OcrScanner_get_Text")) goto done;

  char* text = IOCRText_ToString(result, &error);
  if (Failed(error, "IOCRText_ToString")) goto done;
  printf("%s\n", text);

  TorviHandle aligner = VisualTextAligner_Create(result, &error);
  if (Failed(error, "VisualTextAligner_Create")) goto done;
  char* lines = VisualTextAligner_ToString(aligner, &error);
  if (Failed(error, "VisualTextAligner_ToString")) goto done;
  printf("\n--- visual lines ---\n%s\n", lines);

  OcrScanner_Dispose(scanner, &error);
  if (Failed(error, "OcrScanner_Dispose")) goto done;
  status = 0;

done:
  /* Every handle and text handed out so far, in one call. */
  Torvi_FreeAllAllocated();
  free(image);
  free(models);
  return status;
}
