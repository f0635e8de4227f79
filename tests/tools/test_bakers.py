"""Run with: python3 -m unittest discover -s tests/tools"""

import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

TOOLS = Path(__file__).resolve().parents[2] / "tools"
sys.path.insert(0, str(TOOLS))

from baking.art.image import Image
from baking.art.outline import MOST_CORNERS, MOST_CORNERS_LARGE, drawn_outline
from baking.art.parts import REACH, drawn_parts
from baking.sound.sox import CEILING_DB, RATE, stats

RED, BLUE, CLEAR = (255, 0, 0, 255), (0, 0, 255, 255), (0, 0, 0, 0)
FILLED = '<rect width="64" height="64" fill="#ff0000"/>'


class BakerTest(unittest.TestCase):
    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.sources, self.out = Path(scratch.name, "in"), Path(scratch.name, "out")

    def write(self, name, text):
        (self.sources / name).parent.mkdir(parents=True, exist_ok=True)
        (self.sources / name).write_text(text)

    def bake(self, succeeds=True):
        command = [sys.executable, TOOLS / self.baker, self.sources, self.out]
        result = subprocess.run(command, capture_output=True, text=True, env={**os.environ, "SWARMHOLD_BAKE_CACHE": ""})
        self.assertEqual(result.returncode == 0, succeeds, result.stderr)
        self.assertNotIn("Traceback", result.stderr)
        return result.stderr


class ArtTest(BakerTest):
    baker = "bake_art.py"

    def draw(self, name, attributes="", body=FILLED):
        self.write(name, f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64" {attributes}>{body}</svg>')

    def sprite(self, name):
        rows = (line.split("\t") for line in (self.out / "atlas/sprites.tsv").read_text().splitlines())
        _, page, *measures, _parts, _outline, _opaque = next(row for row in rows if row[0] == name)
        return page, *map(float, measures)

    def colour(self, name, right=0, down=0):
        """The colour so many pixels from the sprite's origin."""
        page, x, y, width, height, origin_x, origin_y, *_ = self.sprite(name)
        image = Image.from_png((self.out / f"atlas/{page}.png").read_bytes())
        x, y = round(x + origin_x * width) + right, round(y + origin_y * height) + down
        return tuple(image.crop(x, y, x + 1, y + 1).pixels)

    def test_keyed_frames_keep_their_place_when_trimmed_and_swapped(self):
        self.draw(
            "actors/dot.svg",
            'data-origin="32 48" data-motions="slide:3" data-swap-blue_dot="#FF0000:#0000ff"',
            '<rect x="32" y="40" width="4" height="4" fill="#ff0000" data-slide="x 0 20"/>',
        )
        self.bake()
        for frame, left in enumerate((0, 20, 40)):
            self.assertEqual(self.colour(f"dot/slide/{frame}", left, -16), RED)
            self.assertEqual(self.colour(f"dot/slide/{frame}", left - 1, -16), CLEAR)
        self.assertEqual(self.colour("blue_dot/slide/2", 40, -16), BLUE)
        _, _, _, width, _, _, _, world_width, *_ = self.sprite("dot/slide/2")
        self.assertEqual((width, world_width), (48, 48 / 128))

    def test_other_frames_are_trimmed_with_a_margin_and_keep_their_place_whole_size_and_copy_texels(self):
        square = '<rect x="24" y="24" width="16" height="16" fill="#ff0000" data-grow="scale .25 1 4"/>'
        self.draw("effects/blast.svg", 'data-motions="grow:3"', square)
        self.draw("effects/panel.svg", 'data-slice="1 1 1 1" data-motions="grow:3"', square)
        self.bake()

        def origin_on_page(name):
            _, x, y, width, height, origin_x, origin_y, *_ = self.sprite(name)
            return x + origin_x * width, y + origin_y * height

        # The square is 8, 32 and 128 pixels wide, about the origin.
        for frame, half in enumerate((4, 16, 64)):
            name = f"blast/grow/{frame}"
            self.assertEqual((self.colour(name, half - 1), self.colour(name, -half)), (RED, RED), name)
            if half < 64:
                self.assertEqual((self.colour(name, half), self.colour(name, -half - 1)), (CLEAR, CLEAR), name)
            width, whole_size = self.sprite(name)[3], self.sprite(name)[9:11]
            self.assertGreaterEqual(width, min(2 * half + 2 * 6, 128), name)
            self.assertEqual(whole_size, (1, 1), name)
            # Every copy of the page averages the same pixels of the picture as if it were untrimmed.
            origin, still = origin_on_page(name), origin_on_page("blast")
            self.assertEqual([round(at) % 4 for at in origin], [round(at) % 4 for at in still], name)
        self.assertLess(self.sprite("blast/grow/0")[3], 32)
        self.assertEqual({self.sprite(f"panel/grow/{frame}")[3] for frame in range(3)}, {128})
        page = Image.from_png((self.out / "atlas/effects.png").read_bytes())
        self.assertEqual((page.width % 4, page.height % 4), (0, 0))

    def test_a_flinch_whitens_the_figure_and_leaves_the_shadow(self):
        self.draw(
            "heroes/hero.svg",
            'data-motions="hurt=flinch"',
            '<g><rect class="shadow" y="60" width="64" height="4" fill="#00f"/><circle cx="32" cy="32" r="16"/></g>',
        )
        self.bake()
        self.assertGreater(min(self.colour("hero/hurt/0")), 200)
        self.assertEqual(self.colour("hero/hurt/0", -64, 56), BLUE)

    def test_only_tiles_and_sliced_sprites_are_extruded_and_alpha_is_straight(self):
        self.draw("ground/tile.svg")
        self.draw("ui/panel.svg", 'data-slice="1 2 3 4"')
        self.draw("ui/plain.svg")
        self.draw("ui/glass.svg", 'opacity=".5"')
        self.bake()
        self.assertEqual([self.colour(name, 64, 64) for name in ("tile", "panel", "plain")], [RED, RED, CLEAR])
        self.assertEqual(self.sprite("panel")[-5:], (2, 4, 6, 8, 2))
        self.assertEqual(self.colour("glass")[0], 255)
        self.assertEqual({self.colour(name) for name in ("white", "white@ground")}, {(255,) * 4})

    def test_a_sprite_is_drawn_only_on_the_parts_that_hold_its_visible_pixels(self):
        self.draw("effects/spark.svg", body='<rect x="8" y="40" width="8" height="4" fill="#ff0000"/>')
        self.draw("effects/full.svg")
        self.draw("ui/panel.svg", 'data-slice="1 2 3 4"', body='<rect x="8" y="40" width="8" height="4"/>')
        self.bake()
        lines = (self.out / "atlas/sprites.tsv").read_text().splitlines()
        parts = {row[0]: row[-3] for row in (line.split("\t") for line in lines)}
        self.assertEqual([parts[name] for name in ("full", "panel", "white")], ["-"] * 3)
        self.assertNotEqual(parts["spark"], "-")

    def test_a_sliced_sprite_names_the_opaque_rectangles_that_hold_its_middle(self):
        rounded = '<rect x="0" y="0" width="64" height="64" rx="12" fill="#203040"/>'
        self.draw("ui/solid.svg", 'data-slice="16 16 16 16"', body=rounded)
        self.draw("ui/glass.svg", 'data-slice="16 16 16 16"', body=rounded.replace("/>", ' fill-opacity="0.5"/>'))
        self.bake()
        lines = (self.out / "atlas/sprites.tsv").read_text().splitlines()
        opaque = {row[0]: row[-1] for row in (line.split("\t") for line in lines)}
        self.assertEqual(opaque["glass"], "-")
        page, x, y, width, height, *_, slice_left, slice_top, slice_right, slice_bottom, _ = self.sprite("solid")
        image = Image.from_png((self.out / f"atlas/{page}.png").read_bytes())
        rectangles = [tuple(map(int, cells.split(","))) for cells in opaque["solid"].split(";")]
        self.assertEqual(len(rectangles), 2)
        for left, top, w, h in rectangles:
            self.assertTrue(left <= slice_left and top <= slice_top, (left, top))
            self.assertTrue(left + w >= width - slice_right and top + h >= height - slice_bottom, (w, h))
            crop = image.crop(int(x) + left, int(y) + top, int(x) + left + w, int(y) + top + h)
            self.assertEqual(set(crop.pixels[3::4]), {255}, (left, top, w, h))
        # The widest reaches the sides and the tallest the top and bottom, past the round corners' slices.
        self.assertEqual((rectangles[0][2], rectangles[1][3]), (width, height))

    def test_parts_cover_every_visible_pixel_and_leave_out_what_lies_beyond_reach(self):
        def picture(width, height, *boxes):
            image = Image.blank(width, height)
            for left, top, right, bottom in boxes:
                for y in range(top, bottom):
                    start = 4 * (y * width + left)
                    image.pixels[start : start + 4 * (right - left)] = bytes([200, 0, 0, 255]) * (right - left)
            return image

        def covered(parts, x, y):
            return any(left <= x < left + w and top <= y < top + h for left, top, w, h in parts)

        cases = {
            "a speck in a corner": picture(128, 128, (100, 4, 110, 9)),
            "a frame round an empty middle": picture(256, 160, (0, 0, 256, 30), (0, 0, 30, 160), (226, 0, 256, 160),
                                                     (0, 130, 256, 160)),
            "two blots apart": picture(200, 100, (10, 10, 40, 40), (150, 60, 190, 95)),
        }
        for what, image in cases.items():
            with self.subTest(what):
                parts = drawn_parts(image)
                self.assertIsNotNone(parts)
                alpha = image.pixels[3::4]
                visible = [(i % image.width, i // image.width) for i, a in enumerate(alpha) if a]
                self.assertTrue(all(covered(parts, x, y) for x, y in visible))
                # Smooth sampling at a part's edge reads one pixel beyond it: that must be clear or in a part too.
                for x, y in visible:
                    for dx in range(-REACH, REACH + 1):
                        for dy in range(-REACH, REACH + 1):
                            inside = 0 <= x + dx < image.width and 0 <= y + dy < image.height
                            self.assertTrue(not inside or covered(parts, x + dx, y + dy), (what, x + dx, y + dy))
                self.assertLess(sum(w * h for *_, w, h in parts), 0.75 * image.width * image.height)
        self.assertIsNone(drawn_parts(picture(64, 64, (0, 0, 64, 64))))

    def test_outlines_hold_every_visible_pixel_and_its_reach_without_overlapping_and_leave_out_the_corners(self):
        def picture(width, height, inside):
            image = Image.blank(width, height)
            for y in range(height):
                for x in range(width):
                    if inside(x + 0.5, y + 0.5):
                        image.pixels[4 * (y * width + x) : 4 * (y * width + x) + 4] = bytes([90, 90, 0, 90])
            return image

        def holds(outline, x, y):
            edges = zip(outline, outline[1:] + outline[:1])
            turns = [(b[0] - a[0]) * (y - a[1]) - (b[1] - a[1]) * (x - a[0]) for a, b in edges]
            return all(turn >= -1e-6 for turn in turns) or all(turn <= 1e-6 for turn in turns)

        def zigzag_over_a_glow(x, y):
            if y < 160:  # a stroke that goes right, then back left
                return abs(x - (30 + (y if y < 80 else 160 - y) * 0.8)) < 10
            return (x - 64) ** 2 + (y - 208) ** 2 < 48**2

        # The share of the picture that the outlines may cover, their most corners each after the cut to the box, and
        # how many there are at least. A large glow gets more corners, and so hugs its circle closer than eight could
        # (0.861); a large bolt that zigzags over its glow is cut into bands, where one hull would cover 0.71.
        cases = {
            "a large glow to its edge": (
                picture(128, 128, lambda x, y: (x - 64) ** 2 + (y - 64) ** 2 < 63**2),
                0.85,
                MOST_CORNERS_LARGE + 4,
                1,
            ),
            "a large bolt zigzagging over its glow": (picture(128, 256, zigzag_over_a_glow), 0.6, MOST_CORNERS + 4, 2),
            "a slanting bolt": (picture(64, 144, lambda x, y: abs(x - 8 - y * 0.35) < 6), 0.5, MOST_CORNERS + 4, 1),
            "a figure of the crowd, low on its picture": (
                picture(92, 150, lambda x, y: ((x - 46) / 40) ** 2 + ((y - 95) / 55) ** 2 < 1),
                0.85,
                MOST_CORNERS + 4,
                1,
            ),
        }
        for what, (image, share, most, fewest) in cases.items():
            with self.subTest(what):
                pieces = drawn_outline(image, image.width * image.height)
                self.assertIsNotNone(pieces)
                self.assertGreaterEqual(len(pieces), fewest)
                self.assertTrue(all(len(piece) <= most for piece in pieces))
                alpha = image.pixels[3::4]
                for i in (i for i, a in enumerate(alpha) if a):
                    x, y = i % image.width, i // image.width
                    # The whole of each pixel that smooth sampling reads for a visible one lies inside. Bands are cut
                    # along rows, so each side's points on every row of it show that.
                    for side in (max(0, x - REACH), min(image.width, x + 1 + REACH)):
                        for row in range(max(0, y - REACH), min(image.height, y + 1 + REACH) + 1):
                            self.assertTrue(any(holds(piece, side, row) for piece in pieces), (what, side, row))
                for y in range(image.height):
                    for x in range(image.width):
                        inside = sum(holds(piece, x + 0.5, y + 0.5) for piece in pieces)
                        self.assertLessEqual(inside, 1, (what, "drawn twice", x, y))
                # Neighbours meet corner for corner, so that the rasteriser leaves no pixel between them.
                for above, below in zip(pieces, pieces[1:]):
                    row = max(y for _, y in above)
                    if min(y for _, y in below) == row:
                        self.assertEqual({p for p in above if p[1] == row}, {p for p in below if p[1] == row}, what)
                area = sum(
                    abs(sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(piece, piece[1:] + piece[:1]))) / 2
                    for piece in pieces
                )
                self.assertLess(area, share * image.width * image.height)
        self.assertIsNone(drawn_outline(picture(64, 64, lambda x, y: True), 64 * 64), "nothing to leave out")
        self.assertIsNone(drawn_outline(picture(20, 20, lambda x, y: x + y < 20), 20 * 20), "too few pixels saved")
        glow = cases["a large glow to its edge"][0]
        self.assertIsNone(drawn_outline(glow, 0.8 * glow.width * glow.height), "rectangles leave out more")

    def test_an_edit_rewrites_only_its_page(self):
        self.draw("icons/kept.svg")
        self.draw("effects/edited.svg")
        self.bake()
        dates = {path: path.stat().st_mtime_ns for path in (self.out / "atlas").iterdir()}
        self.draw("effects/edited.svg", body=FILLED.replace("#ff0000", "#0000ff"))
        self.bake()
        self.assertEqual([path.name for path in dates if path.stat().st_mtime_ns != dates[path]], ["effects.png"])

    def test_pages_overflow_except_for_actors(self):
        self.draw("effects/big.svg", 'data-pixels="2100" data-swap-big_blue="#ff0000:#0000ff"')
        self.bake()
        self.assertEqual({self.sprite("big")[0], self.sprite("big_blue")[0]}, {"effects", "effects2"})
        (self.sources / "effects").rename(self.sources / "actors")
        self.assertIn("overflows", self.bake(succeeds=False))

    def test_each_figure_and_palette_of_heroes_and_bosses_has_pages_of_its_own_and_stills_share_one(self):
        self.draw("heroes/hero_a.svg", 'data-motions="hurt=flinch" data-swap-hero_a_alt="#ff0000:#0000ff"')
        self.draw("heroes/hero_a_weapon.svg")
        self.draw("bosses/boss_b.svg", 'data-motions="hurt=flinch"')
        self.draw("bosses/props/drum.svg")
        self.draw("effects/spark.svg", 'data-motions="hurt=flinch"')
        self.bake()
        pages = {
            "hero_a": "heroes",
            "hero_a_alt": "heroes",
            "hero_a_weapon": "heroes",
            "hero_a/hurt/0": "hero_a",
            "hero_a_alt/hurt/0": "hero_a_alt",
            "boss_b/hurt/0": "boss_b",
            "drum": "bosses",
            "spark/hurt/0": "effects",
        }
        self.assertEqual({name: self.sprite(name)[0] for name in pages}, pages)
        names = {path.name for path in (self.out / "atlas").iterdir()}
        self.assertLessEqual({f"{page}.png" for page in pages.values()}, names)

    def test_a_drawing_can_put_its_frames_and_palettes_on_a_page_of_its_own_in_any_folder(self):
        self.draw("actors/brute.svg", 'data-page="brute" data-motions="hurt=flinch" data-swap-brute_red="#ff0000:#0000ff"')
        self.draw("actors/rat.svg", 'data-motions="hurt=flinch"')
        self.bake()
        pages = {"brute": "actors", "brute_red": "actors", "brute/hurt/0": "brute", "brute_red/hurt/2": "brute"}
        pages["rat/hurt/0"] = "actors"
        self.assertEqual({name: self.sprite(name)[0] for name in pages}, pages)
        self.assertEqual((self.colour("brute/hurt/2"), self.colour("brute_red/hurt/2")), (RED, BLUE))
        self.assertEqual(self.sprite("white@brute")[0], "brute")

    def test_a_drawing_can_put_all_of_itself_on_a_page_of_its_own(self):
        self.draw("effects/gun.svg", 'data-own-page="item_gun" data-motions="fire:2" data-swap-gun_blue="#ff0000:#0000ff"')
        self.draw("effects/spark.svg")
        self.bake()
        pages = {"gun": "item_gun", "gun/fire/1": "item_gun", "gun_blue": "item_gun", "spark": "effects"}
        self.assertEqual({name: self.sprite(name)[0] for name in pages}, pages)
        self.assertEqual((self.colour("gun"), self.colour("gun_blue/fire/1")), (RED, BLUE))

    def test_a_palette_can_go_whole_on_a_page_of_its_own_that_drawings_share(self):
        swaps = 'data-swap-rat_sand="#ff0000:#0000ff" data-swap-rat_snow="#ff0000:#00ff00"'
        self.draw("actors/rat.svg", f'data-motions="hurt=flinch" {swaps} data-page-rat_sand="sand" data-page-rat_snow="snow"')
        self.draw("actors/rock.svg", 'data-own-page="sand"')
        self.draw("actors/brute.svg", 'data-page="brute" data-motions="hurt=flinch" data-swap-brute_sand="#ff0000:#0000ff" '
                  'data-page-brute_sand="sand"')
        self.bake()
        pages = {"rat": "actors", "rat/hurt/1": "actors", "rat_sand": "sand", "rat_sand/hurt/1": "sand"}
        pages |= {"rat_snow": "snow", "rock": "sand", "brute": "actors", "brute/hurt/0": "brute"}
        pages |= {"brute_sand": "sand", "brute_sand/hurt/0": "sand"}
        self.assertEqual({name: self.sprite(name)[0] for name in pages}, pages)
        self.assertEqual((self.colour("rat/hurt/2"), self.colour("rat_sand/hurt/2")), (RED, BLUE))
        self.assertEqual(self.colour("rat_snow"), (0, 255, 0, 255))

    def test_errors_name_the_file(self):
        self.draw("icons/good.svg")
        for attributes, body in (
            ("", "<g>"),
            ('data-motions="run=gallop"', FILLED),
            ('data-origin="1"', FILLED),
            ('data-motions="run"', '<g data-run="skew 0 1"/>'),
            ('data-swap-good="#ff0000:#0000ff"', FILLED),
            ('data-page="Big Page"', FILLED),
            ('data-page="a" data-own-page="b"', FILLED),
            ('data-page-nobody="a"', FILLED),
            ('data-swap-bad_red="#ff0000:#0000ff" data-page-bad_red="Red Page"', FILLED),
        ):
            with self.subTest(attributes=attributes, body=body):
                self.draw("effects/bad.svg", attributes, body)
                self.assertIn("bad.svg", self.bake(succeeds=False))


class SoundTest(BakerTest):
    baker = "bake_sound.py"
    TUNE = "X:1\nT:Scale\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\nCDEF | GABc |\n"

    def samples(self, name):
        return int(subprocess.check_output(["sox", "--info", "-s", self.out / name]))

    def test_lengths_are_exact_and_levels_are_held(self):
        self.write("effects/Loud.sfx", "level 40\n0 .2 0 hold square 200\n.1 .4 0 hit whitenoise | lowpass 900\n")
        self.write("effects/Blip.sfx", "level -10\n0 .05 0 hit sine 900\n")
        self.write("music/scale.abc", self.TUNE)
        self.bake()
        self.assertEqual(self.samples("sound/Loud.wav"), RATE // 2)
        self.assertEqual(self.samples("music/scale.ogg"), 4 * RATE)
        self.assertAlmostEqual(stats(self.out / "sound/Loud.wav")["Pk lev dB"], CEILING_DB, delta=0.1)
        self.assertLess(stats(self.out / "sound/Blip.wav")["Pk lev dB"], -6)

    def test_errors_name_the_file(self):
        self.write("effects/Odd.sfx", "# A comment.\n0 .2 0 hit kazoo 200\n")
        self.write("music/limping.abc", self.TUNE + "CDE | GABc |\n")
        errors = self.bake(succeeds=False)
        self.assertIn("Odd.sfx: line 2", errors)
        self.assertIn("limping.abc", errors)
