// The translation unit that builds the shared precompiled header; it holds nothing else.
