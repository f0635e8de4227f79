"""Poses a drawing for one frame of a sequence."""

import copy
import xml.etree.ElementTree as ET

from .drawing import numbers
from .motions import parse_keys, sample

_ROOT_ONLY = ("viewBox", "width", "height", "x", "y", "preserveAspectRatio")
_DEFINITIONS = ("defs", "linearGradient", "radialGradient", "clipPath", "mask", "pattern", "symbol", "style")
_FEET = 59 / 64  # how far down its view box a figure without a shadow stands


def pose(drawing, sequence=None, frame=0):
    """Returns the drawing as a <g> element; at rest when there is no sequence."""
    group = copy.deepcopy(drawing.root)
    group.tag = "g"
    for attribute in _ROOT_ONLY:
        group.attrib.pop(attribute, None)
    if sequence:
        progress = frame / max(1, sequence.frames - 1)
        for element in group.iter():
            if keys := element.get(f"data-{sequence.name}"):
                _apply(element, keys, progress, numbers(element, "data-pivot", 2, drawing.origin))
        if motion := sequence.motion:
            _apply_motion(group, drawing, motion, frame / sequence.frames if motion.loops else progress)
    return group


def _apply(element, keys, progress, pivot, unit=1):
    now = {track: sample(values, progress) for track, values in parse_keys(keys).items()}
    if "opacity" in now:
        element.set("opacity", f"{now.pop('opacity'):.4f}")
    if not now:
        return
    x, y = pivot
    # A scale of exactly zero has no inverse, which the renderer refuses.
    scale_x, scale_y = (round(now.get("scale", 1) * now.get(axis, 1), 4) or 0.001 for axis in ("scale-x", "scale-y"))
    element.set(
        "transform",
        f"translate({x + now.get('x', 0) * unit:.4f} {y + now.get('y', 0) * unit:.4f}) rotate({now.get('rotate', 0):.4f})"
        f" scale({scale_x} {scale_y}) translate({-x} {-y}) {element.get('transform', '')}".strip(),
    )


def _apply_motion(group, drawing, motion, progress):
    left, top, width, height = drawing.view_box
    unit = min(width, height) / 64
    for element in group.iter():
        for part in _classes(element):
            if part in motion.parts:
                _apply(element, motion.parts[part], progress, numbers(element, "data-pivot", 2, drawing.origin), unit)

    feet = (left + width / 2, top + height * _FEET)
    for element in group:
        if "shadow" in _classes(element) and "cy" in element.attrib and "transform" not in element.attrib:
            feet = (float(element.get("cx", 0)), float(element.get("cy")))

    shadow, figure = ET.Element("g"), ET.Element("g")
    shadow.extend(_take_shadows(group))
    figure.extend(child for child in group if child.tag not in _DEFINITIONS)
    group[:] = [child for child in group if child.tag in _DEFINITIONS] + [shadow, figure]
    _apply(shadow, motion.shadow, progress, feet, unit)
    _apply(figure, motion.figure, progress, feet, unit)
    if whiteness := sample(motion.flash, progress):
        group.append(_flash_filter(whiteness))
        figure.set("filter", "url(#white-flash)")


def _classes(element):
    return element.get("class", "").split()


def _take_shadows(parent):
    """Removes the shadows below an element and returns them, each inside copies of the groups that held it."""
    shadows = []
    for child in list(parent):
        if "shadow" in _classes(child):
            parent.remove(child)
            shadows.append(child)
        elif child.tag == "g" and (nested := _take_shadows(child)):
            shadows.append(ET.Element("g", {name: value for name, value in child.items() if name != "id"}))
            shadows[-1].extend(nested)
    return shadows


def _flash_filter(whiteness):
    kept = 1 - whiteness
    return ET.fromstring(
        '<filter id="white-flash" x="-.5" y="-.5" width="2" height="2" color-interpolation-filters="sRGB">'
        f'<feColorMatrix values="{kept} 0 0 0 {whiteness} 0 {kept} 0 0 {whiteness} 0 0 {kept} 0 {whiteness} 0 0 0 1 0"/>'
        "</filter>"
    )
