#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/cover_cut.h"
#include "engine/render/draw_list.h"
#include "engine/render/page_decoder.h"
#include "engine/render/textures.h"

class DrawList;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;

/// Texels of a page, from its top left.
struct TexelArea {
  Vec2i corner, size;
};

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
  double Coverage(const DrawList& list);

  /// Called once a frame after `Present`. Decodes the atlas pages that the scene draws, and those of the scene that is
  /// being loaded, in the background, and loads a share of one a frame, so that no picture waits for a page. Once the
  /// scene has changed, lets go of the pages that the new one does not draw.
  void FollowScene();

  SDL_Window* NativeWindow() const { return window_; }

  /// A frame on the screen that has taken this long by the time its scene is followed leaves the pages' share of
  /// loading and their smaller copies to the next frame, so that it does not run longer still, as the first frame of a
  /// scene, drawing all of its ground at once, would. Never two frames running, so that at worst the pages come at
  /// half their pace.
  static constexpr std::chrono::milliseconds kLongFrame{25};
  /// Whether a frame on the screen that had run `ran` when its scene was followed leaves the pages' work to the next.
  static bool LeavesPagesToNextFrame(std::chrono::steady_clock::duration ran, bool lastFrameLeftThem) {
    return ran > kLongFrame && !lastFrameLeftThem;
  }

  /// A part of an atlas page, kept with its smaller copies where the page is drawn small in only a few places, is let
  /// go once it has not been drawn for this many frames; drawn again, it is made again from the page.
  static constexpr int kPartFrames = 1800;
  /// How many such parts are kept.
  std::size_t PartsKept() const;

 private:
  /// Smaller copies than this would mix a sprite with its neighbours on the page.
  static constexpr int kSmallestMipmap = 2;

  /// A part of an atlas page with its smaller copies, and the last frame that drew from it.
  struct Part {
    SDL_Texture* texture = nullptr;
    std::int64_t texels = 0;
    int drawnAt = 0;
  };

  struct Page {
    SDL_Texture* texture = nullptr;
    Vec2 size = kOne;
    bool tried = false;
    /// Mipmaps are made once the page is drawn small enough to need them.
    bool mipmapped = false;
    /// Waits in `queue_` for its turn to be decoded.
    bool queued = false;
    /// Until the whole page is on the graphics card; the texture is not drawn before that.
    std::unique_ptr<PageDecoder> decoder;
    /// Decoded whole without waiting for its bands to be taken: the window's first picture needs it.
    bool ahead = false;
    /// Drawn, or named for this scene or the next, since the scene last changed.
    bool wanted = false;
    /// Named by the scene's list when it was last followed.
    bool listed = false;
    /// Asked for soon since the scene last changed: it stays until the scene changes.
    bool askedSoon = false;
    /// The last frame that drew from it.
    int drawnAt = -1;
    /// Of an atlas page drawn small: the rows, from the top, that its smaller copies hold so far; -1 before.
    int mipmapRows = -1;
    /// The smaller copies, from half the page's size down, where the sampler draws from them. Adding them to the
    /// page's own texture would have the driver lay it out afresh, holding it twice over meanwhile.
    SDL_Texture* copies = nullptr;
    /// Of a memory page: what its texture holds of it (see `MemoryPage::Written`).
    MemoryPage::Version written = 0;
    /// Of an atlas page drawn small in only a few places, as a coin or a spark is: those parts of it, each with
    /// smaller copies of its own, by `PartKey`. The page itself keeps none until they would hold as much as its own.
    std::unordered_map<std::uint64_t, Part> parts;
    /// The texels of `parts`, at full size.
    std::int64_t partTexels = 0;
    /// How many of `parts` the frame `partsFrame` has drawn.
    std::size_t partsDrawn = 0;
    int partsFrame = -1;
  };

  /// A still's picture, and the frame that last showed it.
  struct StillTexture {
    SDL_Texture* texture = nullptr;
    Vec2 size = kOne;
    int shownAt = 0;
    /// While `texture` is the canvas that the still was drawn on: how many stills had been drawn before, counting from
    /// one. Zero once it is copied out.
    int onCanvas = 0;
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
  /// Whether this frame leaves the pages' work to the next: see `kLongFrame`.
  bool LeavesPages();
  void DrawBatches(const DrawList& list, const Mapping& mapping);
  /// Draws the list's stills that are not kept yet, and forgets those that have not been shown for a while.
  void PrepareStills(const DrawList& list);
  /// The still drawn on a canvas of `stillCanvases_`, shown from it until `CopyOutStills`; null if the card refuses.
  SDL_Texture* DrawStill(const Still& still);
  /// Copies the stills drawn in earlier frames, whose pictures are finished, out of their canvases into textures that
  /// are only sampled, and keeps the canvases for the next stills.
  void CopyOutStills();
  /// Copies the still out of its canvas into a texture that is only sampled, and keeps the canvas. False if the driver
  /// cannot, or the card refuses: the still stays on its canvas, which shows it as well, at the cost of the rounds.
  bool CopyOut(StillTexture& still);
  /// Keeps the still's texture to draw or copy another on.
  void LetGoOfStill(const StillTexture& still);
  /// Keeps the canvas in `stillCanvases_`, unless there are `kStillCanvases` already.
  void KeepCanvas(SDL_Texture* canvas);
  /// Has the still's texture sampled at the nearest texel, or smoothly.
  void SampleNearest(SDL_Texture* texture, bool nearest);
  /// A texture of that size to copy a still into: a spare one if there is one, else a new one; null if the card
  /// refuses.
  SDL_Texture* SpareStill(Vec2i size);
  /// A canvas of that size to draw a still on, from `stillCanvases_` if there is one; once `kStillCanvases` are in use,
  /// the one drawn on first is copied out and taken. Null if the card refuses.
  SDL_Texture* StillCanvas(Vec2i size);
  /// A texture for a still, smoothly sampled; a `canvas` can be drawn on. Null if the card refuses.
  SDL_Texture* NewStillTexture(Vec2i size, bool canvas);

  /// Looks up the OpenGL functions that mipmaps need in the new window's context: the driver may have been loaded
  /// afresh since another window was open.
  static void FindGlFunctions();
  void Close();
  Vec2i OutputSize() const;
  /// Decodes the page once few enough others are being decoded.
  void StartDecoding(int index);
  /// Lets go of the pages that the scene's list named and names no more, as an item's once it is no longer on offer,
  /// unless something else wants them.
  void LetGoOfUnlisted(const std::vector<int>& listed);
  /// Logs an atlas page drawn before the scene's list or anything ahead asked for it: the first frames that draw from
  /// it go without it, or wait for it.
  void NoteUnasked(int index) const;
  /// Starts the pages in `queue_` while few enough are being decoded.
  void DecodeQueued();
  /// Loads what has been decoded so far of the window's first pages, whose bands are all held until then. Done as soon
  /// as the window can take them: later, the window's own buffers and the first frames' shaders would be held beside
  /// them.
  void LoadFirstPages();
  const Page& PageFor(int index);
  /// False if the graphics card refuses.
  bool CreateTexture(Page& page, Vec2i size);
  /// Loads up to about `bytes` more of the page's decoded pixels; off screen, or with `wait`, waits for them. Returns
  /// the bytes loaded.
  std::size_t LoadSome(Page& page, std::size_t bytes, bool wait = false);
  void Release(Page& page);
  /// Loads what has changed of a memory page since its texture last saw it. A texture keeps its size, so a page that
  /// has grown or shrunk moves to a new one, onto which the card copies the rows that both hold, where loading the
  /// whole page again would take a long frame.
  void UploadChanges(Page& page, MemoryPage& memory);
  void UploadRows(Page& page, const MemoryPage& memory, MemoryPage::Rows rows);
  /// Gives the page a new texture of that size, with as many of the old one's rows copied onto it as both hold and
  /// the card could copy; returns how many. The old texture is let go.
  int MoveToSize(Page& page, Vec2i size);
  /// Copies the corner of that size of a level of one texture onto the same level of another, on the card. False if
  /// the driver cannot.
  bool CopyOnCard(SDL_Texture* from, SDL_Texture* to, int level, Vec2i size);
  /// Whether the driver can copy between textures on the card at all.
  static bool CanCopyOnCard();
  void AddMipmaps(Page& page);
  /// Smaller copies of a page made earlier, which hold its first `rows`.
  struct SmallerCopies {
    SDL_Texture* copies = nullptr;
    int rows = 0;
  };
  /// Has an atlas page's mipmaps made over the next frames, a band a frame, or at once off screen; those of a memory
  /// page are made at once. Rows that `made` holds are copied from it on the card instead; it is not kept.
  void StartMipmaps(Page& page, const SmallerCopies& made);
  /// Makes a band more of the mipmaps that have been started.
  void MakeSomeMipmaps();
  /// Copies the band of the page's texture into its smaller copies.
  void MipmapBand(Page& page, MemoryPage::Rows rows);
  /// Copies the rows of a page whose smaller copies are made, or being made, into them again, rounded out to whole
  /// rows of the smallest copy.
  void MipmapRowsAgain(Page& page, MemoryPage::Rows rows);
  /// Draws the batch. Of a mipmapped page, only the runs of triangles that shrink it enough to need the smaller copies
  /// are drawn from them: choosing a copy for each pixel costs the rasteriser more than the sampling itself. Those that
  /// shrink it to within the first copy are drawn from that one as it is.
  void DrawTriangles(const DrawList& list, const DrawList::Batch& batch, SDL_Texture* texture,
                     std::span<const SDL_Vertex> vertices, std::span<const int> indices, Vec2 size);
  /// Marks in `shrunk_` how far each triangle of the batch shrinks its page, and has the smaller copies of a memory
  /// page made if one shrinks it enough to need them. Returns whether there is one.
  bool MarkShrunk(const DrawList& list, const DrawList::Batch& batch, std::span<const SDL_Vertex> vertices, Vec2 size);
  /// Draws the triangles, which shrink an atlas page that has no smaller copies of its own, from those of the parts
  /// of it that they show. Once the parts would hold as much as the page's own copies, has those made instead.
  void DrawFromParts(Page& page, SDL_Texture* texture, std::span<const SDL_Vertex> vertices, const int* indices,
                     int triangles);
  /// The part of the page over `texels`, with its smaller copies, made if need be; null if the card refuses.
  SDL_Texture* PartFor(Page& page, const TexelArea& texels);
  /// The page's texels in `area`, as they are on the graphics card.
  Bitmap ReadTexels(Page& page, const TexelArea& area);
  void ReleaseParts(Page& page);
  /// Lets go of the parts that have not been drawn for a while, as an item's icon in a shop that has closed.
  void LetGoOfStaleParts();
  /// The texture of the page's smaller copies, with the blend mode of `texture`, the page's; `texture` if it holds
  /// them itself.
  SDL_Texture* CopiesOf(Page& page, SDL_Texture* texture);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::vector<Page> pages_;
  /// Pages to decode, first asked first.
  std::deque<int> queue_;
  /// Off screen, a picture is wanted whole at once, and so it waits for its pages.
  bool waitsForPages_ = false;
  /// Until the window has shown a picture, it waits for the first pages, named when the window was opened: the window
  /// has nothing to show meanwhile, and the first picture comes sooner than it would a share of a page a frame.
  bool shownWhole_ = false;
  /// The memory that the start-up freed has been given back, once the first whole picture was shown.
  bool startupReturned_ = false;
  std::string scene_;
  std::unordered_map<std::uint64_t, StillTexture> stills_;
  /// The most stills that one picture has shown: no more are kept, so that they take what a view of them takes.
  std::size_t mostStillsShown_ = 0;
  /// See `kSpareStills`.
  std::vector<SDL_Texture*> spareStills_;
  /// Textures that can be drawn on, free to draw the next stills on. A picture that samples such a texture has the
  /// rasteriser set its threads to work over again, at times every few stills: several rounds a frame where there would
  /// be one. So a still is shown from its canvas only in the frame that draws it, and copied out in the next, once its
  /// picture is finished and the copy waits for nothing.
  std::vector<SDL_Texture*> stillCanvases_;
  /// How many stills have been drawn on canvases.
  int stillsDrawn_ = 0;
  /// Through which a page's texture is read.
  unsigned readFramebuffer_ = 0;
  /// Samples a mipmapped page from its smaller copies; the page's own texture is sampled from its full size only.
  unsigned mipmapSampler_ = 0;
  /// How far a triangle shrinks its page: not enough to need the smaller copies, to within the first of them, which is
  /// then sampled as it is, or further, so that the sampler chooses among them for each pixel.
  enum class Shrink : std::uint8_t { None, ToFirstCopy, Further };
  /// Of each triangle of the batch being drawn.
  std::vector<Shrink> shrunk_;
  /// The corners of the triangles drawn from a part, a copy of each, pointing into the part.
  std::vector<SDL_Vertex> partVertices_;
  /// A still's triangles less what the interface hides of them.
  CoverCut coverCut_;
  int frame_ = 0;
  /// When the last picture began to be painted; unset once its scene has been followed.
  std::optional<std::chrono::steady_clock::time_point> paintStarted_;
  /// The last frame left the pages' work to this one.
  bool leftPages_ = false;
};
