"""One account's files and folders."""

import itertools
from dataclasses import dataclass
from datetime import datetime, timedelta

from web import require

FIRST_TIME = datetime(2026, 1, 1)


@dataclass
class Item:
    id: str
    parent: str
    name: str
    content: bytes | None  # None marks a folder.
    modified: str

    @property
    def is_folder(self):
        return self.content is None


class Storage:
    def __init__(self, root):
        self.root = root
        self.items = {}
        self.counter = itertools.count(100)

    def now(self):
        return (FIRST_TIME + timedelta(seconds=next(self.counter))).isoformat() + ".000Z"

    def get(self, item_id):
        require(item_id in self.items, "no such item", 404)
        return self.items[item_id]

    def require_folder(self, folder_id):
        require(folder_id == self.root or self.get(folder_id).is_folder, "no such folder", 404)

    def children(self, parent):
        return [item for item in self.items.values() if item.parent == parent]

    def find(self, parent, name):
        return next((item for item in self.children(parent) if item.name == name), None)

    def add(self, parent, name, content=None, modified=None):
        self.require_folder(parent)
        item = Item(str(next(self.counter)), parent, name, content, modified or self.now())
        self.items[item.id] = item
        return item

    def write(self, item, content):
        item.content, item.modified = content, self.now()

    def remove(self, item):
        for child in self.children(item.id):
            self.remove(child)
        del self.items[item.id]

    def at(self, path):
        """The item at a path such as /folder/file, or None."""
        item = None
        for name in path.split("/")[1:]:
            if not (item := self.find(item.id if item else self.root, name)):
                break
        return item

    def add_at(self, path, content=None, modified=None):
        """Adds an item, and any folder on the way to it, even if the name is taken."""
        folder, name = path.rsplit("/", 1)
        parent = (self.at(folder) or self.add_at(folder)).id if folder else self.root
        return self.add(parent, name, content, modified)

    def put(self, path, content):
        self.write(self.at(path) or self.add_at(path), content)
