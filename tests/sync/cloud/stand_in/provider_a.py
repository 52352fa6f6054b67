"""Provider A: files are found by query, and names need not be unique."""

import json
import re

from oauth import SCOPE, Rules
from storage import Storage
from web import Refusal, Reply, json_reply, require

FOLDER_TYPE = r"application/x-test's\folder"  # Found only when it was escaped.
LIST_OPTIONS = {"fields": "files(kind,mimeType,id,name,modifiedTime)", "pageSize": "1000"}
QUOTED = r"'((?:[^'\\]|\\['\\])*)'"


def describe(item):
    media_type = FOLDER_TYPE if item.is_folder else "application/octet-stream"
    return {"kind": "item", "mimeType": media_type, "id": item.id, "name": item.name,
            "modifiedTime": item.modified}


def match_expression(pattern, expression):
    match = re.fullmatch(pattern.replace("?", QUOTED), expression)
    return match and [re.sub(r"\\(.)", r"\1", value) for value in match.groups()]


def read_upload(request):
    require(request.query == {"uploadType": "multipart"}, "invalid upload type")
    parts = request.parts("multipart/related")
    types = [part.get_content_type() for part in parts]
    require(types == ["application/json", "application/octet-stream"], "invalid parts")
    description = json.loads(parts[0].get_payload(decode=True))
    require(description.pop("description", None) and all(description.values()), "empty member")
    return description, parts[1].get_payload(decode=True)


class ProviderA:
    rules = Rules(pkce=True, needs_secret=True, authorize_extras={"scope": SCOPE},
                  exchange_extras={"scope": SCOPE}, exchange_headers={"Accept": "application/json"})

    def __init__(self, _tls):
        self.storage = Storage(root="root")
        self.routes = [
            ("GET", "/api/files", self.search),
            ("GET", r"/api/files/(\w+)", self.download),
            ("DELETE", r"/api/files/(\w+)", self.delete),
            ("POST", "/upload/files", self.create),
            ("PATCH", r"/upload/files/(\w+)", self.update),
        ]

    def search(self, request):
        query = request.query
        expression = query.pop("q", "")
        require(query == LIST_OPTIONS, "invalid options")
        if values := match_expression("? in parents and trashed = false", expression):
            items = self.storage.children(*values)
        elif values := match_expression("name = ? and mimeType = ? and trashed = false", expression):
            items = [item for item in self.storage.items.values()
                     if [item.name, describe(item)["mimeType"]] == values]
        else:
            raise Refusal(400, "invalid expression")
        return json_reply({"files": [describe(item) for item in items]})

    def download(self, request, item_id):
        require(request.query == {"alt": "media"}, "invalid options")
        return Reply(body=self.storage.get(item_id).content)

    def delete(self, _request, item_id):
        self.storage.remove(self.storage.get(item_id))
        return Reply(204)

    def create(self, request):
        description, content = read_upload(request)
        if description.pop("mimeType", None) == FOLDER_TYPE:
            require(not content, "a folder has no content")
            content = None
        require(set(description) == {"name", "parents"}, "invalid description")
        [parent] = description["parents"]
        return json_reply(describe(self.storage.add(parent, description["name"], content)))

    def update(self, request, item_id):
        description, content = read_upload(request)
        require(set(description) <= {"name"}, "invalid description")
        item = self.storage.get(item_id)
        item.name = description.get("name", item.name)
        only_renames = description and not content
        if not only_renames:
            self.storage.write(item, content)
        return json_reply(describe(item))
