"""The authorisation-code grant (RFC 6749) with PKCE (RFC 7636), and a user who always consents."""

import base64
import hashlib
import re
import secrets
from dataclasses import dataclass, field
from urllib.parse import urlencode

from web import Reply, json_reply, parse_pairs, require

# Each holds characters that arrive only when they were escaped.
CLIENT_ID = "client id&1"
CLIENT_SECRET = "SECRET+client/="
SCOPE = "https://files.test/own files"


def new_secret(kind):
    """Every secret begins with SECRET, so that a test can look for leaks."""
    return f"SECRET-{kind}+/{secrets.token_hex(8)}="


@dataclass
class Rules:
    pkce: bool
    needs_secret: bool
    redirect_path: str = ""
    one_use_refresh: bool = False
    authorize_extras: dict = field(default_factory=dict)
    exchange_extras: dict = field(default_factory=dict)
    exchange_headers: dict = field(default_factory=dict)
    exchange_names_redirect: bool = True


class Authority:
    def __init__(self, rules):
        self.rules = rules
        self.grants = {}
        self.access_tokens = set()
        self.refresh_tokens = set()
        self.routes = [("GET", "/authorize", self.authorize), ("POST", "/token", self.token)]

    def authorize(self, request):
        query = request.query
        grant = {"redirect_uri": query.pop("redirect_uri", "")}
        registered = r"http://127\.0\.0\.1:\d+" + self.rules.redirect_path
        require(re.fullmatch(registered, grant["redirect_uri"]), "invalid redirect URI")
        state = query.pop("state", "")
        require(re.fullmatch(r"[\w-]{43}", state), "weak state")
        expected = {"client_id": CLIENT_ID, "response_type": "code", **self.rules.authorize_extras}
        if self.rules.pkce:
            grant["challenge"] = query.pop("code_challenge", "")
            expected["code_challenge_method"] = "S256"
        require(query == expected, "invalid_request")

        code = new_secret("code")
        self.grants[code] = grant
        location = f"{grant['redirect_uri']}?{urlencode({'code': code, 'state': state})}"
        return Reply(302, headers={"Location": location})

    def token(self, request):
        form = parse_pairs(request.content("application/x-www-form-urlencoded").decode())
        require(form.pop("client_id", None) == CLIENT_ID, "invalid_client", 401)
        if self.rules.needs_secret:
            require(form.pop("client_secret", None) == CLIENT_SECRET, "invalid_client", 401)
        grant_type = form.pop("grant_type", None)
        if grant_type == "refresh_token":
            return self.refresh(form)
        require(grant_type == "authorization_code", "unsupported_grant_type")
        return self.exchange(form, request.headers)

    def exchange(self, form, headers):
        grant = self.grants.pop(form.pop("code", None), None)
        require(grant, "invalid_grant")
        if self.rules.exchange_names_redirect:
            require(form.pop("redirect_uri", None) == grant["redirect_uri"], "invalid_grant")
        if self.rules.pkce:
            verifier = form.pop("code_verifier", "")
            challenge = base64.urlsafe_b64encode(hashlib.sha256(verifier.encode()).digest()).rstrip(b"=")
            require(re.fullmatch(r"[\w.~-]{43,128}", verifier), "invalid_grant")
            require(challenge.decode() == grant["challenge"], "invalid_grant")
        require(form == self.rules.exchange_extras, "invalid_request")
        for name, value in self.rules.exchange_headers.items():
            require(headers[name] == value, "invalid_request")
        return self.issue(with_refresh_token=True)

    def refresh(self, form):
        token = form.pop("refresh_token", None)
        require(token in self.refresh_tokens, "invalid_grant")
        require(not form, "invalid_request")
        if self.rules.one_use_refresh:
            self.refresh_tokens.remove(token)
        return self.issue(with_refresh_token=self.rules.one_use_refresh)

    def issue(self, with_refresh_token):
        reply = {"access_token": new_secret("access"), "token_type": "bearer", "expires_in": 3600}
        self.access_tokens.add(reply["access_token"])
        if with_refresh_token:
            reply["refresh_token"] = new_secret("refresh")
            self.refresh_tokens.add(reply["refresh_token"])
        return json_reply(reply)

    def require_bearer(self, request):
        scheme, _, token = request.headers.get("Authorization", "").partition(" ")
        require(scheme == "Bearer" and token in self.access_tokens, "invalid_token", 401)
