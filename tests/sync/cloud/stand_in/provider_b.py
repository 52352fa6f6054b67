"""Provider B: files are addressed by path, and every call is a POST."""

import json

from oauth import Rules
from storage import Storage
from web import Reply, json_reply, require

ARGUMENT_HEADER = "Test-Arguments"


def header_arguments(request):
    text = request.headers.get(ARGUMENT_HEADER, "")
    require(text and text.isascii() and text.isprintable(), "invalid argument header")
    return json.loads(text)


def read_path(arguments, **others):
    path = arguments.pop("path", "")
    require(path.startswith("/") and arguments == others, "invalid arguments")
    return path


class ProviderB:
    rules = Rules(pkce=True, needs_secret=False, redirect_path="/",
                  authorize_extras={"token_access_type": "offline"})

    def __init__(self, _tls):
        self.storage = Storage(root="")
        self.routes = [
            ("POST", "/upload", self.upload),
            ("POST", "/download", self.download),
            ("POST", "/delete", self.delete),
        ]

    def existing(self, arguments):
        item = self.storage.at(read_path(arguments))
        require(item, "path/not_found/", 409)
        return item

    def upload(self, request):
        path = read_path(header_arguments(request), mode="overwrite", mute=True)
        self.storage.put(path, request.content("application/octet-stream"))
        return json_reply({"path": path})

    def download(self, request):
        require(not request.body and "Content-Type" not in request.headers, "a download has no body")
        return Reply(body=self.existing(header_arguments(request)).content)

    def delete(self, request):
        item = self.existing(json.loads(request.content("application/json")))
        self.storage.remove(item)
        return json_reply({"name": item.name})
