"""run_with_mail.py <config.json> <folder of the programs> [<argument for keyfold>...]

Runs Keyfold. If its configuration has no mail account, it gets a copy that names mail_server.py for this run.
"""

import json
import os
import secrets
import signal
import subprocess
import sys
import tempfile
import threading
from pathlib import Path

USER = "keyfold@localhost.localdomain"

NOTICE = """
No mail account is set up, so for this run the sign-in codes are not mailed but printed here.
To have them mailed, run:

    {setup} mail --host smtp.example.org --user you@example.org
"""


def config_lacking_mail(file):
    """None when it has an account, and when it is faulty, which Keyfold explains best."""
    try:
        config = json.loads(file.read_bytes())
    except FileNotFoundError:
        return None if os.environ.get("KEYFOLD_CONFIG") else {}
    except (OSError, ValueError):
        return None
    if not isinstance(config, dict) or config.get("mail"):
        return None
    authority = config.get("caFile") or ""
    is_sound = isinstance(authority, str) and (not authority or (file.parent / authority).is_file())
    return config if is_sound else None


def make_certificate(folder):
    certificate, key = folder / "certificate.pem", folder / "key.pem"
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-noenc",
                    "-days", "365", "-subj", "/CN=Keyfold loopback mail", "-addext", "subjectAltName=IP:127.0.0.1",
                    "-out", certificate, "-keyout", key], check=True, capture_output=True)
    return certificate, key


def write_config(folder, config, own_folder, certificate):
    # There is room for one caFile, so the user's own authorities join the server's certificate.
    own = (own_folder / config["caFile"]).read_bytes() if config.get("caFile") else b""
    (folder / "ca.pem").write_bytes(own + b"\n" + certificate.read_bytes())
    file = folder / "config.json"
    file.write_text(json.dumps(config | {"caFile": "ca.pem"}))
    return file


def relay(lines):
    for line in lines:
        print(line, end="", flush=True)


def run_to_its_end(command, environment):
    """Keyfold saves before it obeys a signal, so each one is passed on and the wait goes on."""
    with subprocess.Popen(command, env=environment) as keyfold:
        for number in signal.SIGINT, signal.SIGTERM, signal.SIGHUP:
            signal.signal(number, lambda *_: keyfold.terminate())
    return keyfold.returncode


def run_with_server(folder, config, own_folder, setup, command):
    certificate, key = make_certificate(folder)
    environment = os.environ | {"KEYFOLD_CONFIG": str(write_config(folder, config, own_folder, certificate))}
    password = secrets.token_urlsafe()
    server = subprocess.Popen(
        [sys.executable, Path(__file__).with_name("mail_server.py"), "--certificate", certificate, "--key", key,
         "--user", USER], env=os.environ | {"MAIL_SERVER_PASSWORD": password}, stdout=subprocess.PIPE, text=True)
    try:
        greeting = server.stdout.readline().split()
        if not greeting:
            sys.exit("run: the mail server on loopback did not start")
        if subprocess.run([setup, "mail", "--host", "127.0.0.1", "--port", greeting[-1], "--user", USER],
                          env=environment, input=password + "\n", text=True, stdout=subprocess.DEVNULL).returncode:
            return 1
        print(NOTICE.format(setup=setup), flush=True)
        threading.Thread(target=relay, args=[server.stdout], daemon=True).start()
        return run_to_its_end(command, environment)
    finally:
        server.terminate()
        server.wait()


def main():
    config_file, programs = Path(sys.argv[1]), Path(sys.argv[2])
    command = [programs / "keyfold", *sys.argv[3:]]
    config = config_lacking_mail(config_file)
    if config is None:
        os.execv(command[0], command)
    with tempfile.TemporaryDirectory(prefix="keyfold-") as folder:
        return run_with_server(Path(folder), config, config_file.parent, programs / "keyfold-setup", command)


sys.exit(main())
