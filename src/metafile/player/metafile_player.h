#pragma once
// What every player of one render shares, and the base of every player: the EMF record
// readers, the WMF player and the raster fallback. A player's Play returns the result
// group; Run catches whatever playback throws and turns it into the error flag, so a
// bad metafile never ends a render with an exception.

#include <exception>
#include <memory>
#include <string>

#include "foundation/errors.h"
#include "imaging/image/render_budget.h"
#include "metafile/gdi/font_resolver.h"
#include "metafile/image/metafile_image.h"
#include "rendering/elements/drawing_element.h"

namespace torvi::metafile {

struct RenderOptions {
  explicit RenderOptions(std::shared_ptr<FontResolver> fontSource, const RenderOptions* parent = nullptr)
      : FontSource(std::move(fontSource)), Parent(parent) {}

  // Where the players look up fonts; null means the installed fonts.
  std::shared_ptr<FontResolver> FontSource;
  const RenderOptions* Parent = nullptr;
  // Set when a playback throws or meets content it cannot draw exactly.
  bool HadError = false;
  // The work the whole render may spend: options made while a render runs on the
  // thread (nested metafiles, brushes, the image seam) share that render's budget.
  imaging::RenderBudget::Scope Budget;
  // What went wrong: the failure that ended a playback, else the first record that was
  // skipped for a fault of its own, each with the record's type and offset; empty when
  // nothing did. The image code names it when a picture cannot be drawn.
  std::string Failure;

  // A record that could not be played: the flag is set and the first such is kept.
  void NoteFailedRecord(const std::string& what) {
    HadError = true;
    if (Failure.empty()) Failure = what;
  }

  // Diagnostic reports of a playback: they go nowhere.
  void Report(const char* /*message*/, const char* /*detail*/ = nullptr) const {}
};

class MetafilePlayer {
 public:
  // Both must outlive the player.
  MetafilePlayer(RenderOptions& options, const MetafileImage& image) : Options(options), Image(image) {}
  virtual ~MetafilePlayer() = default;
  MetafilePlayer(const MetafilePlayer&) = delete;
  MetafilePlayer& operator=(const MetafilePlayer&) = delete;

  // Stores both flags and plays; any error sets the options' HadError and gives null.
  // A step the render's budget refused during the playback sets HadError too, and the
  // result keeps what was drawn.
  std::unique_ptr<imaging::GroupElement> Run(bool stopOnError, bool emulateRasterOps);

  RenderOptions& Options;
  const MetafileImage& Image;
  bool StopOnError = false;
  bool EmulateRasterOps = false;

 protected:
  virtual std::unique_ptr<imaging::GroupElement> Play() = 0;

  // Plays one record. A record whose own fields are bad costs that record alone: its
  // Exception is noted against it, what was drawn stays and the next record plays.
  // Anything else (out of memory and the like) ends the playback, naming where.
  // describe names the record; it is asked only when the record fails.
  template <class PlayOne, class Describe>
  void PlayRecordGuarded(PlayOne&& playOne, Describe&& describe) {
    try {
      playOne();
    } catch (const Exception& error) {
      Options.NoteFailedRecord(describe() + ": " + error.Message());
    } catch (const std::exception& error) {
      throw InvalidOperationException(describe() + ": " + error.what());
    }
  }
};

}  // namespace torvi::metafile
