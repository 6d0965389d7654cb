namespace qvnet { int PlaceholderRemoveMe() { return 0; } }
