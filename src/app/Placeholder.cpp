// Keeps the game library non-empty while subsystems are added.
namespace hg { int kGameLibraryAnchor = 0; }
