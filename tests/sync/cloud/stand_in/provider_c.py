"""Provider C: folders and files have identifiers, and another origin serves the downloads."""

import json
import secrets

from oauth import Rules
from storage import Storage
from web import Reply, json_reply, require, serve_https


def describe(item):
    return {"type": "folder" if item.is_folder else "file", "id": item.id, "name": item.name}


def read_form(request, *names):
    parts = request.parts("multipart/form-data")
    found = tuple(part.get_param("name", header="Content-Disposition") for part in parts)
    require(found == names and parts[-1].get_filename(), "invalid parts")
    return [part.get_payload(decode=True) for part in parts]


class ProviderC:
    rules = Rules(pkce=False, needs_secret=True, redirect_path="/", one_use_refresh=True,
                  exchange_names_redirect=False)

    def __init__(self, tls):
        self.storage = Storage(root="0")
        self.links = {}
        self.content_origin = serve_https(self.serve_link, tls)
        self.routes = [
            ("GET", r"/api/folders/(\w+)/items", self.list),
            ("POST", "/api/folders", self.create_folder),
            ("GET", r"/api/files/(\w+)/content", self.download),
            ("DELETE", r"/api/files/(\w+)", self.delete),
            ("POST", "/upload/files/content", self.create_file),
            ("POST", r"/upload/files/(\w+)/content", self.update),
        ]

    def list(self, request, folder_id):
        require(request.target.endswith("?limit=1000&fields=type,id,name"), "invalid options")
        self.storage.require_folder(folder_id)
        entries = [describe(item) for item in self.storage.children(folder_id)]
        return json_reply({"total_count": len(entries), "entries": entries[:1000]})

    def create(self, attributes, content=None):
        attributes = json.loads(attributes)
        parent, name = attributes["parent"]["id"], attributes["name"]
        require(not self.storage.find(parent, name), "name in use", 409)
        return describe(self.storage.add(parent, name, content))

    def create_folder(self, request):
        return json_reply(self.create(request.content("application/json")), 201)

    def create_file(self, request):
        return json_reply({"entries": [self.create(*read_form(request, "attributes", "file"))]}, 201)

    def update(self, request, item_id):
        item = self.storage.get(item_id)
        self.storage.write(item, *read_form(request, "file"))
        return json_reply({"entries": [describe(item)]}, 201)

    def delete(self, _request, item_id):
        self.storage.remove(self.storage.get(item_id))
        return Reply(204)

    def download(self, _request, item_id):
        link = "/" + secrets.token_hex(8)
        self.links[link] = self.storage.get(item_id).content
        return Reply(302, headers={"Location": self.content_origin + link})

    def serve_link(self, request):
        require("Authorization" not in request.headers, "the token left its origin")
        require(request.path in self.links, "expired link", 410)
        return Reply(body=self.links.pop(request.path))
