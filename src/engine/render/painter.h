#pragma once

#include <future>
#include <vector>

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
    std::future<Bitmap> decoding;
  };

  void Close();
  Vec2i OutputSize() const;
  void StartDecoding(int index);
  const Page& PageFor(int index);
  /// False if the graphics card refuses.
  bool CreateTexture(Page& page, Vec2i size);
  void Upload(Page& page, const Bitmap& premultiplied);
  void UploadChanges(Page& page, MemoryPage& memory);
  void AddMipmaps(const Page& page);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::vector<Page> pages_;
};
