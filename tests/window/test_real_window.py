"""Starts the real program under Xvfb, and looks at its screen. SWARMHOLD names the program."""

import os
import shutil
import struct
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

PROGRAM = Path(os.environ["SWARMHOLD"]).resolve()
SCREEN_WIDTH, SCREEN_HEIGHT = 1600, 1000
# The most that the game may take over anything awaited. A loaded machine's frames can take seconds each, and a
# test that passes waits only as long as the game takes.
PATIENCE_SECONDS = 120
BLACK, BLUE, RED, GREEN = 0x000000, 0x0000FF, 0xFF0000, 0x00FF00
ERRORS_BACKGROUND = 0x1B1530

# A blue world, with a red switch in the top left corner that turns green.
SWITCH_SCENE = """
Switchboard:
  index: 0
  children:
    Camera: {Camera: {background: "#0000ff"}}
    Screen:
      base: UI/Widgets/Screen
      children:
        Switch:
          Box: {size: 200, anchor: TopLeft}
          Image: {sprite: white, color: "#ff0000"}
          Toggle: {mark: Lamp}
          children:
            Lamp: {Box: {size: 200}, Image: {sprite: white, color: "#00ff00"}}
"""
# A new player's window opens in full screen; these rules keep it in a window, to be dragged.
WINDOW_RULES = "    Window: {base: Core/Window, ScreenChange: {allowFullscreen: false}}\n"

# Places as shares of the picture, from its top left. Those on buttons lie beside the label, where the colour shows.
AGREE, REFUSE, MENU_PLAY, MENU_QUIT = (0.695, 0.767), (0.3, 0.767), (0.917, 0.33), (0.917, 0.84)
START_RUN, LEAVE_RUN = (0.942, 0.86), (0.663, 0.795)
FIELD = [(x / 40, y / 20) for x in range(8, 33) for y in range(3, 17)]
FIELD_RIGHT = [place for place in FIELD if place[0] == 0.8]
# The run's clock, at the top in the middle.
CLOCK = [(x / 250, y / 250) for x in range(118, 138) for y in range(9, 17)]


def is_green(color):
    return color[1] > max(color[0], color[2]) + 15


def is_red(color):
    return color[0] > max(color[1], color[2]) + 80


class RealWindow(unittest.TestCase):
    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        hidden = ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR")
        self.env = {name: value for name, value in os.environ.items() if name not in hidden}
        self.env.update(XDG_DATA_HOME=str(self.folder), SDL_AUDIODRIVER="dummy")

    def spawn(self, *command, **options):
        process = self.enterContext(subprocess.Popen(command, env=self.env, cwd=self.folder, text=True, **options))
        self.addCleanup(process.kill)
        return process

    def start(self, program, window_manager=False):
        screen = f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}x24"
        server = self.spawn("Xvfb", "-displayfd", "1", "-noreset", "-screen", "0", screen, "-fbdir", self.folder,
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.addCleanup(server.wait)
        self.addCleanup(server.terminate)
        self.env["DISPLAY"] = ":" + server.stdout.readline().strip()
        if window_manager:
            ready = self.folder / "managing"
            self.spawn("openbox", "--startup", f"touch {ready}", stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.wait_for("the window manager", ready.exists)
        self.game = self.spawn(program, stderr=subprocess.PIPE)

    def copy_program(self, ignore=None):
        """The program finds its assets beside itself, so a copy can be given other content."""
        assets = self.folder / "assets"
        shutil.copytree(PROGRAM.parent / "assets/content", assets / "content", ignore=ignore)
        for baked in (PROGRAM.parent / "assets").iterdir():
            if baked.name != "content":
                (assets / baked.name).symlink_to(baked)
        return shutil.copy(PROGRAM, self.folder)

    def with_scene(self, scene):
        """The program with another first scene. The maps stay, since the game refuses to start without them."""
        program = self.copy_program(shutil.ignore_patterns("main_page.yaml"))
        (self.folder / "assets/content/scenes/scene.yaml").write_text(scene)
        return program

    def start_with_scene(self, scene):
        self.start(self.with_scene(scene))
        self.wait_for("the first picture", lambda: self.pixel(SCREEN_WIDTH // 2, SCREEN_HEIGHT // 2) == BLUE)
        self.window = self.xdotool("search", "--name", "^Swarmhold$").split()[0]
        self.xdotool("windowmove", self.window, 0, 0)

    def xdotool(self, *words):
        return subprocess.check_output(["xdotool", *map(str, words)], env=self.env, text=True)

    def pixel(self, x, y):
        with open(self.folder / "Xvfb_screen0", "rb") as screen:
            screen.seek(4 * ((y - SCREEN_HEIGHT) * SCREEN_WIDTH + x), os.SEEK_END)
            return struct.unpack("<I", screen.read(4))[0] & 0xFFFFFF

    def on_screen(self, place):
        """A new player's game is as wide as the screen."""
        height = SCREEN_WIDTH * 9 / 16
        return round(place[0] * SCREEN_WIDTH), round(SCREEN_HEIGHT / 2 + (place[1] - 0.5) * height)

    def color(self, place):
        return self.pixel(*self.on_screen(place)).to_bytes(3, "big")

    def click(self, place):
        self.xdotool("mousemove", *self.on_screen(place), "sleep", 0.2, "click", 1)

    def press(self, what, place, shows):
        """Clicks until the button has gone: one that is still sliding in does not answer."""
        def gone():
            self.click(place)
            time.sleep(0.5)
            return not shows(self.color(place))

        self.wait_for(what, lambda: shows(self.color(place)))
        self.wait_for(f"an answer from {what}", gone)

    def wait_for(self, what, holds):
        deadline = time.monotonic() + PATIENCE_SECONDS
        while not holds():
            if hasattr(self, "game") and self.game.poll() is not None:
                self.fail(f"the game ended before {what}: {self.game.stderr.read()}")
            self.assertLess(time.monotonic(), deadline, f"waiting for {what}")
            time.sleep(0.05)

    def assert_quits_cleanly(self):
        self.game.terminate()  # reaches the game as a request to close its window
        self.assert_ends_cleanly()

    def assert_ends_cleanly(self):
        log = self.game.communicate(timeout=PATIENCE_SECONDS)[1]
        self.assertEqual(self.game.returncode, 0, log)
        self.assertNotIn("error:", log)

    def test_without_a_display_it_says_so_in_one_line(self):
        game = self.spawn(PROGRAM, stderr=subprocess.PIPE)
        self.assertRegex(game.communicate(timeout=PATIENCE_SECONDS)[1], r"\Aswarmhold: .*display.*\n\Z")
        self.assertNotEqual(game.returncode, 0)

    def test_a_new_player_starts_a_run_walks_pauses_and_quits(self):
        def share_changed(before):
            differences = (max(abs(a - b) for a, b in zip(old, self.color(place))) for old, place in zip(before, FIELD))
            return sum(difference > 25 for difference in differences) / len(FIELD)

        def green_share(places):
            return sum(is_green(self.color(place)) for place in places) / len(places)

        self.start(PROGRAM)
        self.press("the consent button", AGREE, is_green)
        self.press("the menu's Play", MENU_PLAY, is_green)
        self.press("character select's Play", START_RUN, is_green)
        self.wait_for("the meadow", lambda: green_share(FIELD) > 0.5)
        # The wipe uncovers the map from the left, so the clock is clear of it once the field's right edge is. The
        # path crosses that edge.
        self.wait_for("the end of the wipe", lambda: green_share(FIELD_RIGHT) > 0.3)
        clock = [self.color(place) for place in CLOCK]

        start = [self.color(place) for place in FIELD]
        self.xdotool("keydown", "d")
        self.wait_for("the ground to scroll", lambda: share_changed(start) > 0.15)
        self.xdotool("keyup", "d")
        # The pause panel ignores Escape in the run's first second of game time, which late frames stretch on a slow
        # machine: the clock's next tick shows that the second is over.
        self.wait_for("a tick of the clock", lambda: [self.color(place) for place in CLOCK] != clock)
        self.xdotool("key", "Escape")
        self.press("the pause panel's way out", LEAVE_RUN, is_red)

        self.wait_for("the menu", lambda: is_green(self.color(MENU_PLAY)) and not is_green(self.color((0.5, 0.9))))
        self.wait_for("the end", lambda: self.click(MENU_QUIT) or self.game.poll() is not None)
        self.assert_ends_cleanly()

    def test_declining_consent_leaves_nothing_behind(self):
        self.start(PROGRAM)
        self.press("the refusal", REFUSE, is_red)
        self.assert_ends_cleanly()
        self.assertEqual(list(self.folder.glob("swarmhold*")), [])

    def test_a_request_to_terminate_saves_the_progress_first(self):
        self.start(PROGRAM)
        self.press("the consent button", AGREE, is_green)
        self.wait_for("the menu", lambda: is_green(self.color(MENU_PLAY)))
        self.assert_quits_cleanly()
        stored = (self.folder / "swarmhold/preferences").read_text().partition("\n")[2]
        self.assertIn('"SaveFile"', stored)

    def test_content_with_a_mistake_is_listed_on_screen_instead_of_played(self):
        program = self.copy_program()
        characters = self.folder / "assets/content/scriptableobjects/player/characters.yaml"
        characters.write_text(characters.read_text().replace("[Player_Tamp, Player_Tamp_alt]", "[]", 1))
        self.start(program)
        self.wait_for("the list", lambda: self.pixel(SCREEN_WIDTH // 2, SCREEN_HEIGHT * 3 // 4) == ERRORS_BACKGROUND)
        self.xdotool("key", "Escape")
        log = self.game.communicate(timeout=PATIENCE_SECONDS)[1]
        self.assertEqual(self.game.returncode, 0, log)
        self.assertIn("characters.yaml:13: Stat_PrefabPath: needs a skin", log)

    def test_a_new_player_plays_in_full_screen_under_a_window_manager_too(self):
        """A window that the manager is not asked to show in full screen gets its frame, over the picture's edges."""
        self.start(self.with_scene(SWITCH_SCENE), window_manager=True)
        sides, bar = [(0, SCREEN_HEIGHT // 2), (SCREEN_WIDTH - 1, SCREEN_HEIGHT // 2)], (SCREEN_WIDTH // 2, 0)
        self.wait_for("the picture", lambda: [self.pixel(*place) for place in sides] == [BLUE, BLUE])
        self.assertEqual(self.pixel(*bar), BLACK)
        self.assert_quits_cleanly()

    def test_a_click_finds_its_target_in_a_letterboxed_window(self):
        self.start_with_scene(SWITCH_SCENE)
        self.xdotool("windowsize", self.window, 960, 940)
        self.wait_for("the bars", lambda: [self.pixel(50, y) for y in (195, 205, 735, 745)] == [BLACK, RED, BLUE, BLACK])
        self.xdotool("mousemove", 50, 250, "sleep", 1, "click", 1)
        self.wait_for("the switch", lambda: self.pixel(10, 210) == GREEN)
        self.assert_quits_cleanly()

    def test_a_dragged_window_is_brought_back_into_shape(self):
        self.start_with_scene(SWITCH_SCENE + WINDOW_RULES)
        time.sleep(1.5)  # a change sooner than this could be the window manager placing the new window
        self.xdotool("windowsize", self.window, 1000, 720)
        self.wait_for("the correction", lambda: "1360x765" in self.xdotool("getwindowgeometry", self.window))
        self.assert_quits_cleanly()
