#pragma once

#include <functional>
#include <future>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/textures.h"

class DrawList;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

/// A native window with its OpenGL context and textures, on which draw lists become pixels.
class Painter {
 public:
  enum class Target { Screen, Offscreen };

  /// Throws `std::runtime_error`, with a line for the player, if there is no display or no OpenGL. The atlas pages
  /// named in `firstPages` are decoded while the window opens.
  Painter(Target target, const std::string& title, Vec2i size, const std::vector<std::string>& firstPages = {});
  Painter(const Painter&) = delete;
  ~Painter();

  /// Fills the window with the canvas, between black bars if need be. An atlas page is loaded when first needed.
  void Paint(const DrawList& list);
  /// What was painted; call it before `Present`.
  Bitmap ReadBack();
  void Present();
  /// Waits until the graphics card has finished all that it was given.
  void Finish();
  void SetVerticalSync(bool on);
  /// How many times over `Paint(list)` covers the window with triangles: a measure of its fill cost.
  double Coverage(const DrawList& list) const;

  /// Called once a frame, loads the atlas pages in the background, so that no fight has to wait for one.
  void Preload();

  SDL_Window* NativeWindow() const { return window_; }

 private:
  struct Page {
    SDL_Texture* texture = nullptr;
    Vec2 size = kOne;
    bool tried = false;
    /// Mipmaps are made once the page is drawn small enough to need them.
    bool mipmapped = false;
    std::future<Bitmap> decoding;
  };

  /// A still's picture, and the frame that last showed it.
  struct StillTexture {
    SDL_Texture* texture = nullptr;
    Vec2 size = kOne;
    int shownAt = 0;
  };

  /// Where a list's points land, in pixels of the target.
  struct Mapping {
    /// What may be drawn on, in the list's units.
    Rect bounds;
    std::function<Vec2(Vec2)> toPixel;
    /// A texture's alpha must grow with what is drawn on it, where the window's stays opaque.
    bool intoTexture = false;
  };

  /// The texture and its size in pixels for a batch's page, or null.
  std::pair<SDL_Texture*, Vec2> TextureFor(const DrawList& list, int page) const;
  void LoadPagesOf(const DrawList& list);
  void DrawBatches(const DrawList& list, const Mapping& mapping);
  /// Draws the list's stills that are not kept yet, and forgets those that have not been shown for a while.
  void PrepareStills(const DrawList& list);
  SDL_Texture* DrawStill(const Still& still);

  void Close();
  Vec2i OutputSize() const;
  void StartDecoding(int index);
  const Page& PageFor(int index);
  /// False if the graphics card refuses.
  bool CreateTexture(Page& page, Vec2i size);
  void Upload(Page& page, const Bitmap& premultiplied);
  void UploadChanges(Page& page, MemoryPage& memory);
  void AddMipmaps(Page& page);
  /// Makes the page's mipmaps if the batch draws it small enough to need them.
  void MipmapIfShrunk(const DrawList& list, const DrawList::Batch& batch, const Mapping& mapping);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::vector<Page> pages_;
  std::unordered_map<std::uint64_t, StillTexture> stills_;
  int frame_ = 0;
};
