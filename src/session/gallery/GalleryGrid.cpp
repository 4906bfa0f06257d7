/*
 * Shows a list of any length through a pool of cells placed in content coordinates. SetPictures
 * just resets the scroll and marks the grid stale; the owner's repeated Refresh sizes the content,
 * grows the pool and gives the cells their pictures. Thumbnails not yet finished arrive later
 * through OnThumbnail. The list belongs to the caller, must stay alive while the grid uses it, and
 * has to be set again when it changes.
 */
#include "session/gallery/GalleryGrid.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>

#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/text/Translation.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/TextureWidget.h"
#include "session/gallery/GalleryWidgets.h"

namespace app::gallery {
namespace {

// Marks a cell without a picture, the same value a new Cell starts with.
constexpr size_t kNone = static_cast<size_t>(-1);
// The pitch runs from one cell's edge to the same edge of the next, so it holds one cell and one
// gap.
constexpr float kPitchX = GalleryGrid::kCellWidth + GalleryGrid::kGap;
constexpr float kPitchY = GalleryGrid::kCellHeight + GalleryGrid::kGap;
const Color kFrame{1, 1, 1, 0.95f};
const Color kBrokenFrame{0.55f, 0.55f, 0.6f, 1};

}  // namespace

void GalleryGrid::Build(Node* area, Open open) {
    open_ = std::move(open);
    // An invisible backdrop: the view takes drags and the wheel between the cells too.
    area->AddComponent<ImageWidget>()->SetColor({1, 1, 1, 0});
    scroll_ = area->AddComponent<ScrollView>();
    scroll_->horizontal = false;
    scroll_->vertical = true;
    scroll_->wheelStep = kPitchY / 2;
    content_ = area->CreateChild("Content");
    auto* rect = content_->AddComponent<LayoutRect>();
    // The content hangs from the view's top edge and takes its width, so it grows downwards and
    // its anchored y tells how far it is scrolled.
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({0, 0});
    scroll_->content = Handle<LayoutRect>(rect);
}

void GalleryGrid::SetPictures(const std::vector<PictureFile>* pictures) {
    pictures_ = pictures;
    if (auto* rect = content_->GetComponent<LayoutRect>()) rect->SetAnchoredPosition({0, 0});
    // A fling still under way would carry the new list away from the top.
    scroll_->StopMovement();
    // The first row may be the same as before, and without the flag Refresh would then keep the
    // old pictures.
    dirty_ = true;
}

GalleryGrid::Cell& GalleryGrid::AddCell() {
    Cell cell;
    cell.node = Anchored(content_->CreateChild("Cell" + std::to_string(cells_.size())), {0, 1},
                         {0, 0}, {kCellWidth, kCellHeight});
    cell.node->AddComponent<ImageWidget>()->SetColor(kFrame);
    auto* button = cell.node->AddComponent<PushButton>();
    const size_t slot = cells_.size();
    // The listener keeps the slot number, not the cell: cells_ moves its elements as it grows, and
    // the picture in a slot changes with scrolling.
    button->onClick.AddListener([this, slot] {
        if (cells_[slot].index != kNone && open_) open_(cells_[slot].index);
    });
    Node* picture = Anchored(cell.node->CreateChild("Picture"), {0.5f, 0.5f}, {0, 0},
                             {ThumbnailCache::kWidth, ThumbnailCache::kHeight});
    cell.picture = picture->AddComponent<TextureWidget>();
    cell.picture->cropToFill = true;
    // Taps have to reach the cell's button, not the picture lying over it.
    cell.picture->raycastTarget = false;
    cell.broken = Anchored(cell.node->CreateChild("Broken"), {0.5f, 0.5f}, {0, 0},
                           {kCellWidth - 60, kCellHeight - 40});
    // Wrapped inside the cell, whichever language is longer.
    Caption(cell.broken, Translation::Of(kBrokenPictureText), 34)->wrap = true;
    cell.broken->SetActive(false);
    cells_.push_back(cell);
    return cells_.back();
}

void GalleryGrid::Layout(float viewWidth, float viewHeight) {
    // A row of n cells takes n pitches and one more gap, so that gap comes off before dividing. At
    // least one column remains in a narrow view, which also keeps the divisions by it valid.
    const int columns = std::max(1, static_cast<int>((viewWidth - kGap) / kPitchX));
    const size_t count = pictures_ ? pictures_->size() : 0;
    // Rounds up, so a part-filled row counts: 7 pictures in 3 columns give (7 + 3 - 1) / 3 = 3
    // rows, and none give 0.
    const size_t rows = (count + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns);
    if (auto* rect = content_->GetComponent<LayoutRect>();
        rect->sizeDelta.y != static_cast<float>(rows) * kPitchY + kGap)
        rect->SetSizeDelta({0, static_cast<float>(rows) * kPitchY + kGap});
    // One row more than fits, for the row half out at the top while the next comes in below.
    const size_t cellsWanted =
        static_cast<size_t>(std::ceil(viewHeight / kPitchY) + 1) * static_cast<size_t>(columns);
    while (cells_.size() < cellsWanted) AddCell();
    // With other columns the pictures change places even if the first row stays the same.
    if (columns != columns_) dirty_ = true;
    columns_ = columns;
    // The cells span the pitches less one gap; half of what is left over centres them.
    left_ = (viewWidth - static_cast<float>(columns) * kPitchX + kGap) / 2;
}

void GalleryGrid::Refresh(Component& owner, PictureLoader& loader) {
    auto* view = scroll_->GetComponent<LayoutRect>();
    auto* rect = content_->GetComponent<LayoutRect>();
    if (!view || !rect) return;
    const Vec2 size = view->Size();
    Layout(size.x, size.y);
    // Scrolled down by 2.5 pitches, the first row is 2. A content pulled below its top has a
    // negative y and counts as row 0.
    const size_t firstRow =
        static_cast<size_t>(std::max(0.0f, std::floor(rect->anchoredPosition.y / kPitchY)));
    // Between row boundaries the cells simply ride along with the content, so nothing needs
    // placing.
    if (firstRow == firstRow_ && !dirty_) return;
    firstRow_ = firstRow;
    dirty_ = false;
    const size_t count = pictures_ ? pictures_->size() : 0;
    std::unordered_set<std::string> shown;
    for (size_t k = 0; k < cells_.size(); ++k) {
        // The pool is filled in reading order from the first row: with 3 columns and first row 2,
        // cell 4 gets picture 2 * 3 + 4 = 10, which stands in row 3, column 1.
        const size_t index = firstRow * static_cast<size_t>(columns_) + k;
        Cell& cell = cells_[k];
        if (index >= count) {
            // A cell past the end forgets its picture too, so no late thumbnail or tap finds the
            // old one.
            cell.index = kNone;
            cell.node->SetActive(false);
            continue;
        }
        const auto row = static_cast<float>(index / static_cast<size_t>(columns_));
        const auto column = static_cast<float>(index % static_cast<size_t>(columns_));
        cell.node->GetComponent<LayoutRect>()->SetAnchoredPosition(
            {left_ + column * kPitchX, -(kGap + row * kPitchY)});
        cell.node->SetActive(true);
        Assign(cell, index, owner, loader);
        shown.insert((*pictures_)[index].path.string());
    }
    loader.KeepOnly(shown, cells_.size() * 3);
}

void GalleryGrid::Assign(Cell& cell, size_t index, Component& owner, PictureLoader& loader) {
    cell.index = index;
    const PictureFile& file = (*pictures_)[index];
    const PictureLoad& load = loader.Thumbnail(owner, file);
    if (load.finished) {
        Show(cell, load);
    } else {
        // The cell may still hold the picture it showed before, or its broken mark, so both are
        // cleared while the new one loads.
        cell.picture->SetTexture(Texture());
        cell.broken->SetActive(false);
        cell.node->GetComponent<ImageWidget>()->SetColor(kFrame);
    }
}

void GalleryGrid::OnThumbnail(const PictureLoad& load) {
    // Matching by path drops a thumbnail whose picture has scrolled away. The range check covers a
    // list that became shorter before Refresh gave the cells new pictures.
    for (Cell& c : cells_)
        if (c.index != kNone && pictures_ && c.index < pictures_->size() &&
            (*pictures_)[c.index].path == load.file.path)
            Show(c, load);
}

void GalleryGrid::Show(Cell& cell, const PictureLoad& load) {
    cell.picture->SetTexture(load.texture);
    cell.broken->SetActive(load.broken);
    cell.node->GetComponent<ImageWidget>()->SetColor(load.broken ? kBrokenFrame : kFrame);
}

// Scrolls no further than needed, using the columns of the last layout. In a view 3 pitches high
// at the top, row 4 ends at 5 pitches, so it scrolls down by 2; a row above the view is brought to
// its upper edge.
void GalleryGrid::Reveal(size_t index) {
    auto* view = scroll_->GetComponent<LayoutRect>();
    auto* rect = content_->GetComponent<LayoutRect>();
    if (!view || !rect || columns_ <= 0) return;
    const float top = static_cast<float>(index / static_cast<size_t>(columns_)) * kPitchY;
    const float offset = rect->anchoredPosition.y;
    if (top < offset)
        scroll_->ScrollBy({0, top - offset});
    else if (top + kPitchY > offset + view->Size().y)
        scroll_->ScrollBy({0, top + kPitchY - offset - view->Size().y});
}

}  // namespace app::gallery
