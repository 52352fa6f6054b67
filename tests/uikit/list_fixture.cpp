/*
 * Builds the list under test from QML, fills it and checks what it shows. Load has to come first,
 * because it sets the list that the other methods use. Fill keeps the items in items_ as well, so
 * ExpectRowsInPlace can work out each row's place on its own and compare it with the cells. Both
 * list signals are written as text to one log, in order of arrival, until TakeEvents empties it.
 */
#include "tests/uikit/list_fixture.h"

#include <QQmlEngine>

namespace keyfold {

void ListFixture::Load(const QByteArray& settings) {
    // Has to precede the load, whose QML imports this type.
    qmlRegisterType<SizedRow>("Lists", 1, 0, "SizedRow");
    list_ = ui_.Load(R"(import Keyfold.UiKit
        import Lists
        NavigableListView {
            width: 400; height: 400
            cellPrefab: SizedRow {
                items: [a, b, c]
                SelectableItem { id: a; objectName: "a"; x: 250; width: 40; height: 40 }
                SelectableItem { id: b; objectName: "b"; x: 290; width: 40; height: 40 }
                SelectableItem { id: c; objectName: "c"; x: 330; width: 40; height: 40 }
            }
        )" + settings +
                     "}")
                .Get<NavigableListView>();
    list_->Init(10);

    const auto note = [this](const char* name) {
        return [this, name](const ListItemEvent& event) {
            // The marks are indexed by the value of the event's source: source 1 with index 3
            // gives ">select(3,-1,true)". A further source needs a mark here, or the lookup leaves
            // the array.
            const std::array marks{"", ">", "?"};
            events_ << QString::asprintf("%s%s(%d,%d,%s)", marks[static_cast<int>(event.source)], name,
                                         event.index, event.sub_index, event.flag ? "true" : "false");
        };
    };
    QObject::connect(list_, &NavigableListView::selectionChanged, note("select"));
    QObject::connect(list_, &NavigableListView::itemAction, note("action"));
}

void ListFixture::Fill(int count, int size) {
    items_.resize(count);
    // Each item is its own allocation, so items of equal size stay distinct by pointer and one can
    // be resized alone.
    std::ranges::generate(items_, [size] { return std::make_shared<int>(size); });
    list_->SetData(items_);
}

std::vector<SizedRow*> ListFixture::Cells() const {
    std::vector<SizedRow*> cells;
    for (QObject* child : list_->children()) {
        auto* cell = dynamic_cast<SizedRow*>(child);
        // A cell without binds is not showing an item, such as the prototype, and a negative index
        // means that the cell is in reserve.
        if (cell != nullptr && cell->binds > 0 && cell->DataIndex() >= 0)
            cells.push_back(cell);
    }
    std::ranges::sort(cells, {}, &SizedRow::DataIndex);
    return cells;
}

SizedRow& ListFixture::Row(int index) const {
    const std::vector<SizedRow*> cells = Cells();
    // If no cell shows the item, the position equals the size and at() throws instead of giving a
    // wrong row.
    return *cells.at(std::ranges::find(cells, index, &SizedRow::DataIndex) - cells.begin());
}

void ListFixture::ExpectRowsInPlace() const {
    const qreal pixel = 1 / stage_.Canvas().scale();
    qreal start = list_->property("paddingStart").toReal() - list_->Offset();
    int in_view = 0;
    // The size is added before the index moves on, and this also happens after a continue, so
    // start is right for skipped rows.
    for (int index = 0; index < std::ssize(items_); start += *items_[index++]) {
        // Touching an edge is not being in view: at offset 50 a first row of 50 ends at 0 and is
        // skipped.
        if (start + *items_[index] <= 0 || start >= list_->ViewportLength())
            continue;
        ++in_view;
        const SizedRow& row = Row(index);
        EXPECT_TRUE(row.IsActive() && row.GetData() == items_[index]) << index;
        EXPECT_NEAR(list_->IsHorizontal() ? row.x() : row.y(), start, pixel) << index;
        EXPECT_EQ(list_->IsHorizontal() ? row.width() : row.height(), *items_[index]) << index;
    }
    // Catches active cells left over beside the expected ones.
    EXPECT_EQ(std::ranges::count_if(Cells(), &Node::IsActive), in_view);
}

std::string ListFixture::TakeEvents() {
    return std::exchange(events_, {}).join(' ').toStdString();
}

}  // namespace keyfold
