"""SVG drawings to atlas pages."""
