"""A whole service: sign-in, file calls, and the control routes by which a test steers it."""

import re
from dataclasses import dataclass

from oauth import Authority
from web import Reply, dispatch, require, serve_https


@dataclass
class Fault:
    pattern: str
    times: int
    reply: Reply


def lines(texts):
    return Reply(body="".join(text + "\n" for text in texts).encode())


class Service:
    def __init__(self, provider, tls):
        self.provider = provider
        self.storage = provider.storage
        self.authority = Authority(provider.rules)
        self.faults = []
        self.journal = []
        self.origin = serve_https(self.answer, tls)
        self.control_routes = [
            ("POST", "/origin", lambda _: Reply(body=self.origin.encode())),
            ("POST", "/expire-access", lambda _: self.authority.access_tokens.clear()),
            ("POST", "/revoke-refresh", lambda _: self.authority.refresh_tokens.clear()),
            ("POST", "/inject", self.inject),
            ("POST", "/recover", lambda _: self.faults.clear()),
            ("POST", "/take-journal", self.take_journal),
            ("POST", "/list", self.list),
            ("POST", "/read", lambda request: Reply(body=self.item(request).content)),
            ("POST", "/put", lambda request: self.storage.put(request.query["path"], request.body)),
            ("POST", "/add", self.add),
            ("POST", "/remove", lambda request: self.storage.remove(self.item(request))),
        ]

    def control(self, request):
        return dispatch(self.control_routes, request) or Reply()

    def answer(self, request):
        self.journal.append(f"{request.method} {request.path}")
        for fault in self.faults:
            if fault.times != 0 and re.search(fault.pattern, f"{request.method} {request.target}"):
                fault.times -= 1
                return fault.reply
        if request.path in ("/authorize", "/token"):
            return dispatch(self.authority.routes, request)
        self.authority.require_bearer(request)
        return dispatch(self.provider.routes, request)

    def inject(self, request):
        query = request.query
        headers = {"Location": query["location"]} if query["location"] else {}
        reply = Reply(int(query["status"]), request.body, headers, query["delivery"])
        self.faults.append(Fault(query["pattern"], int(query["times"]), reply))

    def take_journal(self, _request):
        journal, self.journal = self.journal, []
        return lines(journal)

    def item(self, request):
        item = self.storage.at(request.query["path"])
        require(item, "no such item", 404)
        return item

    def list(self, request):
        parent = self.item(request).id if request.query["path"] else self.storage.root
        return lines(sorted(item.name for item in self.storage.children(parent)))

    def add(self, request):
        self.storage.add_at(request.query["path"], request.body, request.query["modified"])
