/* A C caller's whole scan with the stand-in engine: options, configuration, file and
 * stream scans of one known paragraph in five formats, the result's blocks, and the
 * error texts of the OCR exports' edge cases.
 *
 *   scan_c_test <model folder> <samples folder> <test data folder> */
#include <wchar.h>

#include "c_check.h"
#include "torvi/torvi.h"

static const char* modelDir;
static const char* samplesDir;
static const char* dataDir;

/* Paths here are ASCII, so a plain widening is exact. */
static wchar_t* Wide(const char* text) {
  size_t length = strlen(text);
  wchar_t* wide = malloc((length + 1) * sizeof(wchar_t));
  for (size_t i = 0; i <= length; ++i) wide[i] = (wchar_t)(unsigned char)text[i];
  return wide;
}

static char* JoinPath(const char* folder, const char* name) {
  size_t size = strlen(folder) + strlen(name) + 2;
  char* path = malloc(size);
  snprintf(path, size, "%s/%s", folder, name);
  return path;
}
static char* SamplePath(const char* name) { return JoinPath(samplesDir, name); }

static unsigned char* ReadFile(const char* path, long* size) {
  FILE* file = fopen(path, "rb");
  if (file == NULL) return NULL;
  fseek(file, 0, SEEK_END);
  *size = ftell(file);
  fseek(file, 0, SEEK_SET);
  unsigned char* bytes = malloc((size_t)*size + 1);
  size_t got = fread(bytes, 1, (size_t)*size, file);
  fclose(file);
  bytes[got] = 0;
  *size = (long)got;
  return bytes;
}

/* Splits text at white space, in place. */
static size_t SplitWords(char* text, char** words, size_t capacity) {
  size_t count = 0;
  for (char* word = strtok(text, " \t\r\n"); word != NULL && count < capacity; word = strtok(NULL, " \t\r\n")) {
    words[count++] = word;
  }
  return count;
}

/* The share of expected's words read right and in their place (longest common
 * subsequence of words). */
static double WordAccuracy(const char* expected, const char* actual) {
  enum { kMaxWords = 512 };
  static char* want[kMaxWords];
  static char* got[kMaxWords];
  static unsigned short lcs[kMaxWords + 1][kMaxWords + 1];
  char* a = strdup(expected);
  char* b = strdup(actual);
  size_t n = SplitWords(a, want, kMaxWords), m = SplitWords(b, got, kMaxWords);
  for (size_t i = 0; i <= n; ++i) lcs[i][0] = 0;
  for (size_t j = 0; j <= m; ++j) lcs[0][j] = 0;
  for (size_t i = 1; i <= n; ++i) {
    for (size_t j = 1; j <= m; ++j) {
      if (strcmp(want[i - 1], got[j - 1]) == 0) {
        lcs[i][j] = (unsigned short)(lcs[i - 1][j - 1] + 1);
      } else {
        lcs[i][j] = lcs[i - 1][j] > lcs[i][j - 1] ? lcs[i - 1][j] : lcs[i][j - 1];
      }
    }
  }
  double accuracy = n == 0 ? 0.0 : (double)lcs[n][m] / (double)n;
  free(a);
  free(b);
  return accuracy;
}

static char* expectedText;

/* The block handles of a list result, wherever they stand (slots or slot-0 buffer). */
static TorviHandle BlockAt(const TorviIntPtrArray* list, int index) {
  if (list->count > 10) return ((const TorviHandle*)list->slots[0])[index];
  return list->slots[index];
}

/* Reads every block of a result and checks what a real page gives: lines at level 0
 * whose words (level 1) and characters (level 2) lie inside them. */
static void CheckBlocks(TorviHandle text) {
  char* error = NULL;
  TorviIntPtrArray lines = IOCRText_get_Blocks(text, &error);
  CHECK(error == NULL);
  CHECK(lines.count >= 4); /* the paragraph's four lines */
  for (int i = 0; i < lines.count; ++i) {
    TorviHandle line = BlockAt(&lines, i);
    CHECK(IOCRTextBlock_get_Level(line, &error) == 0);
    float confidence = IOCRTextBlock_get_Confidence(line, &error);
    CHECK(confidence > 0.5f && confidence <= 1.0f);
    CHECK(IOCRTextBlock_get_IsTruncated(line, &error) == 0);
    TorviHandle box = IOCRTextBlock_get_Box(line, &error);
    int32_t x = Rectangle_get_X(box, &error), y = Rectangle_get_Y(box, &error);
    int32_t right = x + Rectangle_get_Width(box, &error), bottom = y + Rectangle_get_Height(box, &error);
    CHECK(Rectangle_get_Width(box, &error) > 100 && Rectangle_get_Height(box, &error) > 5);

    TorviIntPtrArray words = IOCRTextBlock_get_TextBlock(line, &error);
    CHECK(words.count >= 5);
    for (int w = 0; w < words.count; ++w) {
      TorviHandle word = BlockAt(&words, w);
      CHECK(IOCRTextBlock_get_Level(word, &error) == 1);
      TorviHandle wordBox = IOCRTextBlock_get_Box(word, &error);
      int32_t wx = Rectangle_get_X(wordBox, &error), wy = Rectangle_get_Y(wordBox, &error);
      CHECK(wx >= x - 2 && wx <= right && wy >= y - 2 && wy <= bottom);
      TorviIntPtrArray letters = IOCRTextBlock_get_TextBlock(word, &error);
      char* wordText = IOCRTextBlock_get_Text(word, &error);
      CHECK(letters.count >= 1 && (size_t)letters.count <= strlen(wordText));
      for (int k = 0; k < letters.count; ++k) {
        TorviHandle letter = BlockAt(&letters, k);
        CHECK(IOCRTextBlock_get_Level(letter, &error) == 2);
        TorviIntPtrArray none = IOCRTextBlock_get_TextBlock(letter, &error);
        CHECK(none.count == 0);
      }
    }
  }
  CHECK(error == NULL);
}

static TorviHandle ConfiguredScanner(void) {
  char* error = NULL;
  wchar_t* models = Wide(modelDir);
  TorviHandle options = ConfigureOptions_CreateML(models, L"english", &error);
  free(models);
  TorviHandle scanner = OcrScanner_Create(&error);
  OcrScanner_ConfigureDependencies(scanner, options, &error);
  CHECK(error == NULL);
  if (error) fprintf(stderr, "configure: %s\n", error);
  return scanner;
}

/* The text of the scanner's last result, checked against the paragraph. */
static void CheckResult(TorviHandle scanner, const char* what) {
  char* error = NULL;
  TorviHandle text = OcrScanner_get_Text(scanner, &error);
  CHECK(error == NULL);
  char* recognised = IOCRText_ToString(text, &error);
  double accuracy = recognised ? WordAccuracy(expectedText, recognised) : 0.0;
  if (accuracy < 0.95) fprintf(stderr, "%s: %.0f%% of the words, read:\n%s\n", what, accuracy * 100, recognised);
  CHECK(accuracy >= 0.95);
  CheckBlocks(text);
}

static void TestLateBound(TorviHandle scanner);

static void TestFileScans(void) {
  int lateBoundDone = 0;
  /* The bundled BMP is RLE8-compressed; the test data holds an uncompressed one too. */
  static const char* const kFiles[] = {"paragraph.png", "paragraph.jpg", "paragraph.bmp", "paragraph-uncompressed.bmp",
                                       "paragraph.gif", "paragraph.tif"};
  TorviHandle scanner = ConfiguredScanner();
  for (size_t i = 0; i < sizeof kFiles / sizeof kFiles[0]; ++i) {
    char* error = NULL;
    char* path = JoinPath(strstr(kFiles[i], "uncompressed") ? dataDir : samplesDir, kFiles[i]);
    wchar_t* wide = Wide(path);
    TorviBool scanned = OcrScanner_ScanF(scanner, wide, &error);
    if (error) fprintf(stderr, "%s: %s\n", kFiles[i], error);
    CHECK(scanned == 1 && error == NULL);
    CheckResult(scanner, kFiles[i]);
    if (!lateBoundDone) TestLateBound(scanner), lateBoundDone = 1;
    free(wide);
    free(path);
  }
}

/* Stream scans: bytes copied into a stream by Stream_CreateByBytes and by
 * Torvi_CreateStream, and a file stream left standing in the middle. */
static void TestStreamScans(void) {
  TorviHandle scanner = ConfiguredScanner();
  char* path = SamplePath("paragraph.png");
  long size = 0;
  unsigned char* bytes = ReadFile(path, &size);
  CHECK(bytes != NULL && size > 0);

  char* error = NULL;
  TorviHandle streams[3];
  streams[0] = Stream_CreateByBytes(bytes, (int32_t)size, &error);
  streams[1] = Torvi_CreateStream(bytes, (int32_t)size);
  wchar_t* wide = Wide(path);
  streams[2] = Stream_CreateByFile(wide, &error);
  free(wide);
  Stream_set_Position(streams[2], 100, &error);
  for (int i = 0; i < 3; ++i) {
    CHECK(streams[i] != 0);
    TorviBool scanned = OcrScanner_ScanSI(scanner, streams[i], 6, &error);
    if (error) fprintf(stderr, "stream %d: %s\n", i, error);
    CHECK(scanned == 1 && error == NULL);
    CheckResult(scanner, "stream");
    /* The stream stays the caller's and where the caller left it. */
    CHECK(Stream_get_CanRead(streams[i], &error) == 1);
  }
  CHECK(Stream_get_Position(streams[2], &error) == 100);
  Stream_Dispose(streams[2], &error);
  free(bytes);
  free(path);
}

/* The edge cases of the OCR exports, with their error texts. */
/* Options, scanner and blocks read and written by member name, as a wrapper without
 * typed getters would reach them. */
static void TestLateBound(TorviHandle scanner) {
  char* error = NULL;
  TorviHandle options = ConfigureOptions_Create(&error);
  Torvi_SetStringValue(options, L"Language", NULL, L"german");
  char* language = ConfigureOptions_get_Language(options, &error);
  CHECK(language != NULL && strcmp(language, "german") == 0);
  Torvi_SetBoolValue(options, L"AutoRotate", NULL, 1);
  CHECK(ConfigureOptions_get_AutoRotate(options, &error) == 1);

  TorviHandle text = OcrScanner_get_Text(scanner, &error);
  TorviIntPtrArray lines = IOCRText_get_Blocks(text, &error);
  TorviHandle line = BlockAt(&lines, 0);
  CHECK(Torvi_GetIntValue(line, L"Level", NULL) == 0);
  char* typed = IOCRTextBlock_get_Text(line, &error);
  char* named = Torvi_GetStringValue(line, L"Text", NULL);
  CHECK(typed != NULL && named != NULL && strcmp(typed, named) == 0);
  TorviHandle box = Torvi_GetIntPtr(line, L"Box", NULL);
  TorviHandle typedBox = IOCRTextBlock_get_Box(line, &error);
  CHECK(Torvi_GetIntValue(box, L"X", NULL) == Rectangle_get_X(typedBox, &error));
  CHECK(Torvi_GetIntValue(box, L"Y", NULL) == Rectangle_get_Y(typedBox, &error));
  CHECK(Torvi_GetIntValue(box, L"Width", NULL) == Rectangle_get_Width(typedBox, &error));
  CHECK(Torvi_GetIntValue(box, L"Height", NULL) == Rectangle_get_Height(typedBox, &error));
  CHECK(error == NULL);

  /* Unknown names and a member that throws (no result yet) give the empty result. */
  CHECK(Torvi_GetIntValue(line, L"NoSuchMember", NULL) == 0);
  CHECK(Torvi_GetStringValue(options, L"language", NULL) == NULL); /* names are case-sensitive */
  TorviHandle fresh = OcrScanner_Create(&error);
  CHECK(Torvi_GetIntPtr(fresh, L"Text", NULL) == 0);
}

static void TestEdgeCases(void) {
  char* error = NULL;
  TorviHandle options = ConfigureOptions_CreateML(NULL, NULL, &error);
  CHECK(error == NULL);
  char* text = ConfigureOptions_get_ModelPath(options, &error);
  CHECK(text != NULL && strcmp(text, "") == 0);
  text = ConfigureOptions_get_Language(options, &error);
  CHECK(text != NULL && strcmp(text, "") == 0);
  CHECK(ConfigureOptions_get_AutoRotate(options, &error) == 0);
  ConfigureOptions_set_Language(options, L"english", &error);
  text = ConfigureOptions_get_Language(options, &error);
  CHECK(text != NULL && strcmp(text, "english") == 0);
  CHECK(error == NULL);

  /* An empty model path is refused, and the scanner stays unconfigured. */
  TorviHandle scanner = OcrScanner_Create(&error);
  OcrScanner_ConfigureDependencies(scanner, options, &error);
  CHECK(error != NULL && strcmp(error, "The model path is empty: it must name an existing folder.:") == 0);
  error = NULL;

  /* No result yet. */
  CHECK(OcrScanner_get_Text(scanner, &error) == 0);
  CHECK(error != NULL && strcmp(error, "There is no scan result yet.:") == 0);
  error = NULL;

  /* A scan without configuration: the engine error, in full text. */
  char* path = SamplePath("paragraph.png");
  wchar_t* wide = Wide(path);
  CHECK(OcrScanner_ScanF(scanner, wide, &error) == 0);
  CHECK(error != NULL && strstr(error, "torvi.OcrException: No supported OCR engine is configured") == error);
  error = NULL;

  /* No scanner: the error comes before any image is read. */
  CHECK(OcrScanner_ScanF(0, wide, &error) == 0);
  CHECK(error != NULL && strstr(error, "torvi.NullReferenceException: The handle names no object.") == error);
  error = NULL;
  CHECK(OcrScanner_ScanSI(scanner, 0, 6, &error) == 0);
  CHECK(error != NULL && strstr(error, "The handle names no object.") != NULL);
  error = NULL;

  /* A handle of another type. */
  CHECK(IOCRTextBlock_get_Level(options, &error) == 0);
  CHECK(error != NULL && strcmp(error, "Arg_InvalidCastException:") == 0);
  error = NULL;

  /* Disposing twice, or before any scan, leaves the slot untouched. */
  char unchanged[] = "unchanged";
  char* untouched = unchanged;
  error = untouched;
  OcrScanner_Dispose(scanner, &error);
  OcrScanner_Dispose(scanner, &error);
  CHECK(error == untouched);
  error = NULL;

  /* An unsupported extension names the accepted ones, in full text. */
  TorviHandle configured = ConfiguredScanner();
  CHECK(OcrScanner_ScanF(configured, L"notes.txt", &error) == 0);
  CHECK(error != NULL && strstr(error, "torvi.OcrException: The image file must have one of the extensions") == error);
  error = NULL;
  /* A missing file: the file system's error inside the scan's. */
  CHECK(OcrScanner_ScanF(configured, L"/nonexistent/page.png", &error) == 0);
  CHECK(error != NULL && strstr(error, "torvi.DirectoryNotFoundException") != NULL);
  error = NULL;

  /* Two reads of one result are two handles of it. */
  CHECK(OcrScanner_ScanF(configured, wide, &error) == 1);
  TorviHandle first = OcrScanner_get_Text(configured, &error);
  TorviHandle second = OcrScanner_get_Text(configured, &error);
  CHECK(first != 0 && second != 0 && first != second);
  char* firstText = IOCRText_ToString(first, &error);
  char* secondText = IOCRText_ToString(second, &error);
  CHECK(firstText && secondText && strcmp(firstText, secondText) == 0);
  /* The aligner over the blocks gives lines holding the same words. */
  TorviHandle aligner = VisualTextAligner_Create(first, &error);
  char* lines = VisualTextAligner_ToString(aligner, &error);
  CHECK(lines != NULL && WordAccuracy(expectedText, lines) >= 0.95);
  TorviIntPtrArray alignerBlocks = VisualTextAligner_get_Blocks(aligner, &error);
  TorviIntPtrArray textBlocks = IOCRText_get_Blocks(first, &error);
  CHECK(alignerBlocks.count == textBlocks.count);
  CHECK(VisualTextAligner_Create(0, &error) == 0);
  CHECK(error != NULL && strcmp(error, "The handle names no object.:") == 0);
  free(wide);
  free(path);
}

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: %s <model folder> <samples folder> <test data folder>\n", argv[0]);
    return 2;
  }
  modelDir = argv[1];
  samplesDir = argv[2];
  dataDir = argv[3];
  char* expectedPath = SamplePath("paragraph.txt");
  long size = 0;
  expectedText = (char*)ReadFile(expectedPath, &size);
  free(expectedPath);
  if (expectedText == NULL) return 2;

  TestEdgeCases();
  TestFileScans();
  TestStreamScans();
  Torvi_FreeAllAllocated();
  free(expectedText);
  if (failures > 0) fprintf(stderr, "%d checks failed\n", failures);
  return failures == 0 ? 0 : 1;
}
