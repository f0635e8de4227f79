"""Turns the text in art/ and sound/ into the pictures and sounds that the game loads."""


class BakeError(Exception):
    """A fault in a source file, worded for its author."""
