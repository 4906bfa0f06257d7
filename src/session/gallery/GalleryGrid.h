#pragma once
// The gallery's scrolling grid of thumbnails. Only the rows in view have cells: a small pool of
// cells is moved to whichever pictures the scroll position shows, and only their thumbnails
// are asked for, so hundreds of pictures cost what one screen of them costs.
#include <cstddef>
#include <functional>
#include <vector>

#include "session/gallery/PictureFiles.h"
#include "session/gallery/PictureLoader.h"

namespace app {
class Component;
class Node;
class ScrollView;
class TextureWidget;
}  // namespace app

namespace app::gallery {

class GalleryGrid {
  public:
    static constexpr float kCellWidth = ThumbnailCache::kWidth + 24;
    static constexpr float kCellHeight = ThumbnailCache::kHeight + 24;
    static constexpr float kGap = 28;
    using Open = std::function<void(size_t index)>;

    /// Builds the scroll view over `area`; a tapped cell calls `open` with its picture.
    void Build(Node* area, Open open);
    /// Shows `pictures` (kept by the caller) from the top.
    void SetPictures(const std::vector<PictureFile>* pictures);
    /// Places the cells for the rows now in view and asks for their thumbnails; cheap when
    /// nothing moved.
    void Refresh(Component& owner, PictureLoader& loader);
    /// Shows a thumbnail just made in the cells that show its picture.
    void OnThumbnail(const PictureLoad& load);
    /// Brings the row of picture `index` into view.
    void Reveal(size_t index);

    ScrollView* Scroll() const { return scroll_; }
    int Columns() const { return columns_; }
    /// Cells made (the pool), and the picture each shows (npos for none).
    size_t CellCount() const { return cells_.size(); }
    size_t CellPicture(size_t cell) const { return cells_[cell].index; }
    Node* CellNode(size_t cell) const { return cells_[cell].node; }

  private:
    struct Cell {
        Node* node = nullptr;
        TextureWidget* picture = nullptr;
        Node* broken = nullptr;
        size_t index = static_cast<size_t>(-1);
    };
    void Layout(float viewWidth, float viewHeight);
    void Assign(Cell& cell, size_t index, Component& owner, PictureLoader& loader);
    void Show(Cell& cell, const PictureLoad& load);
    Cell& AddCell();

    const std::vector<PictureFile>* pictures_ = nullptr;
    Node* content_ = nullptr;
    ScrollView* scroll_ = nullptr;
    Open open_;
    std::vector<Cell> cells_;
    int columns_ = 1;
    float left_ = 0;
    size_t firstRow_ = static_cast<size_t>(-1);
    bool dirty_ = true;
};

}  // namespace app::gallery
