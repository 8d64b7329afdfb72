/* Writes a four-line letter as an EMF through libEMF, in a mapping mode whose y axis
 * points up: "metric" (MM_LOMETRIC) or "anisotropic" (a window with a negative y extent).
 * Usage: libemf_text metric|anisotropic OUTPUT.emf */
#include <libEMF/emf.h>
#include <string.h>

static const char* kLines[] = {
    "The quick brown fox jumps over the lazy dog.",
    "Please send the invoice before Friday morning.",
    "Our shop opens at nine and closes at seven.",
    "Thank you for reading this short letter.",
};

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const int metric = strcmp(argv[1], "metric") == 0;
  /* The picture frame, 160 x 50 mm, in hundredths of a millimetre. */
  RECT frame = {0, 0, 16000, 5000};
  HDC dc = CreateEnhMetaFileA(0, argv[2], &frame, "letter\0\0");
  if (!dc) return 1;
  int top, step;
  if (metric) {
    /* Tenths of a millimetre, y up from the top edge. */
    SetMapMode(dc, MM_LOMETRIC);
    top = -60;
    step = -110;
  } else {
    /* The same units through a window whose y extent is negative. */
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrgEx(dc, 0, 500, NULL);
    SetWindowExtEx(dc, 1600, -500, NULL);
    SetViewportOrgEx(dc, 0, 0, NULL);
    SetViewportExtEx(dc, 1600 * 1024 / 3200, 500 * 768 / 2400, NULL);
    top = 440;
    step = -110;
  }
  HFONT font = CreateFontA(metric ? -60 : 60, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Liberation Sans");
  SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  for (int i = 0; i < 4; ++i) TextOutA(dc, 60, top + i * step, kLines[i], (int)strlen(kLines[i]));
  HENHMETAFILE emf = CloseEnhMetaFile(dc);
  DeleteEnhMetaFile(emf);
  return 0;
}
