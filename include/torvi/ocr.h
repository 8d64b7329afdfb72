/* Scanning: options, the scanner, its result text and blocks, and visual lines.
 *
 * A scan: ConfigureOptions_CreateML (model folder, language), OcrScanner_Create,
 * OcrScanner_ConfigureDependencies, then per image OcrScanner_ScanF (a file) or
 * OcrScanner_ScanSI (a stream handle), OcrScanner_get_Text and the IOCRText_ and
 * IOCRTextBlock_ getters; OcrScanner_Dispose at the end. Every handle and text the
 * library hands out is the caller's to release (Torvi_FreeHandle, Torvi_FreeHGlobal). */
#ifndef TORVI_OCR_H
#define TORVI_OCR_H

#include "torvi/core.h"

TORVI_BEGIN_DECLS

/* Options: the model folder (ModelPath), the language ("" for the model folder's own)
 * and whether the engine's rotation step runs (AutoRotate, false at creation). */
TORVI_API TorviHandle ConfigureOptions_Create(TorviErrorSlot error);
TORVI_API TorviHandle ConfigureOptions_CreateML(const wchar_t* modelPath, const wchar_t* language,
                                                TorviErrorSlot error);
TORVI_API void ConfigureOptions_set_ModelPath(TorviHandle options, const wchar_t* value, TorviErrorSlot error);
TORVI_API char* ConfigureOptions_get_ModelPath(TorviHandle options, TorviErrorSlot error);
TORVI_API void ConfigureOptions_set_Language(TorviHandle options, const wchar_t* value, TorviErrorSlot error);
TORVI_API char* ConfigureOptions_get_Language(TorviHandle options, TorviErrorSlot error);
TORVI_API void ConfigureOptions_set_AutoRotate(TorviHandle options, TorviBool value, TorviErrorSlot error);
TORVI_API TorviBool ConfigureOptions_get_AutoRotate(TorviHandle options, TorviErrorSlot error);

/* A scanner with nothing configured. */
TORVI_API TorviHandle OcrScanner_Create(TorviErrorSlot error);
/* Reads the model folder's settings; fails for a missing folder or invalid settings. */
TORVI_API void OcrScanner_ConfigureDependencies(TorviHandle scanner, TorviHandle options, TorviErrorSlot error);
/* Scans an image file (.png .jpg .jpeg .bmp .gif .tif .tiff .wmf .emf); true when a
 * result is there. The error text of the two scan exports carries every inner error. */
TORVI_API TorviBool OcrScanner_ScanF(TorviHandle scanner, const wchar_t* path, TorviErrorSlot error);
/* Scans the whole content of a stream (from Stream_ or Torvi_CreateStream); the format
 * is read from the bytes, formatCode travels with the image. The stream stays yours. */
TORVI_API TorviBool OcrScanner_ScanSI(TorviHandle scanner, TorviHandle stream, int32_t formatCode,
                                      TorviErrorSlot error);
/* The last scan's result (a new handle each call); fails before the first scan. */
TORVI_API TorviHandle OcrScanner_get_Text(TorviHandle scanner, TorviErrorSlot error);
/* Deletes the current image's work file; the scanner stays usable. */
TORVI_API void OcrScanner_Dispose(TorviHandle scanner, TorviErrorSlot error);

/* The result: its blocks' texts joined by "\n", and the blocks in reading order (an
 * image without text gives one empty block with box 0, 0, 20, 20). */
TORVI_API char* IOCRText_ToString(TorviHandle text, TorviErrorSlot error);
TORVI_API TorviIntPtrArray IOCRText_get_Blocks(TorviHandle text, TorviErrorSlot error);

/* A block: a line (Level 0), its words (1) and their characters (2). Box is a new
 * Rectangle handle (read it with Rectangle_get_X and its kin). TextBlock lists the
 * blocks one level down. */
TORVI_API char* IOCRTextBlock_get_Text(TorviHandle block, TorviErrorSlot error);
TORVI_API float IOCRTextBlock_get_Confidence(TorviHandle block, TorviErrorSlot error);
TORVI_API int32_t IOCRTextBlock_get_Level(TorviHandle block, TorviErrorSlot error);
TORVI_API TorviBool IOCRTextBlock_get_IsTruncated(TorviHandle block, TorviErrorSlot error);
TORVI_API TorviHandle IOCRTextBlock_get_Box(TorviHandle block, TorviErrorSlot error);
TORVI_API TorviIntPtrArray IOCRTextBlock_get_TextBlock(TorviHandle block, TorviErrorSlot error);

/* Plain-text visual lines of a result, columns lined up. */
TORVI_API TorviHandle VisualTextAligner_Create(TorviHandle text, TorviErrorSlot error);
TORVI_API char* VisualTextAligner_ToString(TorviHandle aligner, TorviErrorSlot error);
TORVI_API TorviIntPtrArray VisualTextAligner_get_Blocks(TorviHandle aligner, TorviErrorSlot error);

TORVI_END_DECLS

#endif
