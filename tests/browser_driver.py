# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
"""Two real browsers, headless, driven the same way: Debian's chromium over the
DevTools protocol on a pipe, Debian's firefox-esr over Marionette on a local
port. Each offers evaluate (a script's value, promises awaited), key presses
that are real input events, the system clipboard, the window's width,
screenshots and the page's uncaught errors and console errors."""

import base64
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time


class BrowserError(RuntimeError):
    pass


# Keys by their DOM names, with what each protocol needs for them.
KEYS = {
    'Tab': {'code': 'Tab', 'vk': 9, 'webdriver': '\ue004'},
    'Enter': {'code': 'Enter', 'vk': 13, 'text': '\r', 'webdriver': '\ue007'},
    'Backspace': {'code': 'Backspace', 'vk': 8, 'webdriver': '\ue003'},
    'End': {'code': 'End', 'vk': 35, 'webdriver': '\ue010'},
    'Shift': {'code': 'ShiftLeft', 'vk': 16, 'webdriver': '\ue008'},
}

# Collects uncaught errors and console.error calls from the moment it runs.
ERROR_RECORDER = """(() => {
if (!window.__kelvadoErrors) {
  window.__kelvadoErrors = [];
  window.addEventListener('error', (e) => window.__kelvadoErrors.push('error: ' + e.message));
  window.addEventListener('unhandledrejection',
                          (e) => window.__kelvadoErrors.push('rejection: ' + e.reason));
  const original = console.error;
  console.error = (...args) => { window.__kelvadoErrors.push('console: ' + args.join(' '));
                                 original.apply(console, args); };
}
})()"""


def _wait(what, predicate, timeout=30.0):
    end = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > end:
            raise BrowserError(f'timed out waiting for {what}')
        time.sleep(0.02)


class Chromium:
    name = 'chromium'

    def __init__(self, width=1280, height=900):
        self.profile = tempfile.mkdtemp(prefix='kelvado-chromium-')
        to_browser_read, self._to_browser = os.pipe()
        self._from_browser, from_browser_write = os.pipe()
        args = ['chromium', '--headless', '--disable-gpu', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--remote-debugging-pipe', f'--user-data-dir={self.profile}',
                f'--window-size={width},{height}', 'about:blank']
        if os.geteuid() == 0:
            args.insert(1, '--no-sandbox')

        def pipes():  # the protocol reads commands on fd 3 and answers on fd 4
            commands, answers = os.dup(to_browser_read), os.dup(from_browser_write)
            os.dup2(commands, 3)
            os.dup2(answers, 4)

        self.log = open(os.path.join(self.profile, 'browser.log'), 'w')
        self.process = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=self.log,
                                        stderr=self.log, preexec_fn=pipes,
                                        pass_fds=(3, 4))
        os.close(to_browser_read)
        os.close(from_browser_write)
        self._buffer = b''
        self._next_id = 0
        self._events = []
        self.exceptions = []  # uncaught exceptions and console errors the protocol reported
        targets = self._send('Target.getTargets')['targetInfos']
        page = next(t for t in targets if t['type'] == 'page')
        self.session = self._send('Target.attachToTarget',
                                  {'targetId': page['targetId'], 'flatten': True})['sessionId']
        for domain in ('Page.enable', 'Runtime.enable', 'Log.enable'):
            self.send(domain)
        self.send('Emulation.setFocusEmulationEnabled', {'enabled': True})
        self.send('Browser.grantPermissions', {
            'permissions': ['clipboardReadWrite', 'clipboardSanitizedWrite']}, session=False)
        self.set_width(width, height)

    def _read_message(self):
        while b'\0' not in self._buffer:
            chunk = os.read(self._from_browser, 1 << 20)
            if not chunk:
                raise BrowserError('chromium closed its pipe: ' + self._log_tail())
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b'\0', 1)
        return json.loads(message)

    def _log_tail(self):
        self.log.flush()
        with open(self.log.name) as log:
            return log.read()[-2000:]

    def _note(self, message):
        method = message.get('method')
        params = message.get('params', {})
        if method == 'Runtime.exceptionThrown':
            details = params['exceptionDetails']
            self.exceptions.append(details.get('exception', {}).get('description') or details['text'])
        elif method == 'Runtime.consoleAPICalled' and params['type'] in ('error', 'assert'):
            self.exceptions.append('console: ' + ' '.join(
                str(a.get('value', a.get('description'))) for a in params['args']))
        elif method == 'Log.entryAdded' and params['entry']['level'] == 'error':
            self.exceptions.append('log: ' + params['entry']['text'])
        self._events.append(message)

    def _send(self, method, params=None, session=None):
        self._next_id += 1
        command = {'id': self._next_id, 'method': method, 'params': params or {}}
        if session:
            command['sessionId'] = session
        os.write(self._to_browser, json.dumps(command).encode() + b'\0')
        while True:
            message = self._read_message()
            if message.get('id') == self._next_id:
                if 'error' in message:
                    raise BrowserError(f'{method}: {message["error"]}')
                return message['result']
            self._note(message)

    def send(self, method, params=None, session=True):
        return self._send(method, params, self.session if session else None)

    def navigate(self, url):
        self._events.clear()
        self.send('Page.navigate', {'url': url})
        self._wait_event('Page.loadEventFired')
        self.evaluate(ERROR_RECORDER)

    def _wait_event(self, method, timeout=30.0):
        end = time.monotonic() + timeout
        while not any(e.get('method') == method for e in self._events):
            if time.monotonic() > end:
                raise BrowserError(f'no {method}')
            self._note(self._read_message())

    def evaluate(self, expression):
        result = self.send('Runtime.evaluate', {'expression': expression, 'returnByValue': True,
                                                'awaitPromise': True, 'userGesture': False})
        if 'exceptionDetails' in result:
            details = result['exceptionDetails']
            raise BrowserError('script failed: ' +
                               (details.get('exception', {}).get('description') or details['text']))
        return result['result'].get('value')

    def press(self, key, shift=False):
        info = KEYS[key]
        modifiers = 8 if shift else 0
        down = {'type': 'keyDown', 'key': key, 'code': info['code'], 'modifiers': modifiers,
                'windowsVirtualKeyCode': info['vk'], 'nativeVirtualKeyCode': info['vk']}
        if 'text' in info:
            down['text'] = info['text']
        self.send('Input.dispatchKeyEvent', down)
        self.send('Input.dispatchKeyEvent', {**down, 'type': 'keyUp', 'text': ''})

    def type(self, text):
        self.send('Input.insertText', {'text': text})

    def clipboard(self):
        # In a world of its own, which sees none of what the page's scripts changed.
        frame = self.send('Page.getFrameTree')['frameTree']['frame']['id']
        world = self.send('Page.createIsolatedWorld', {'frameId': frame, 'worldName': 'reader'})
        result = self.send('Runtime.evaluate', {
            'expression': 'navigator.clipboard.readText()', 'contextId': world['executionContextId'],
            'returnByValue': True, 'awaitPromise': True})
        if 'exceptionDetails' in result:
            raise BrowserError('reading the clipboard: ' + result['exceptionDetails']['text'])
        return result['result']['value']

    def set_width(self, width, height=900):
        self.send('Emulation.setDeviceMetricsOverride',
                  {'width': width, 'height': height, 'deviceScaleFactor': 1, 'mobile': False})

    def set_dark(self, dark):
        self.send('Emulation.setEmulatedMedia', {'features': [
            {'name': 'prefers-color-scheme', 'value': 'dark' if dark else 'light'}]})

    def screenshot(self, path, full_page=True):
        params = {'format': 'png'}
        if full_page:
            # The whole page is laid out at once, so without a vertical scroll bar.
            size = self.evaluate('[Math.max(innerWidth, document.documentElement.scrollWidth), '
                                 'document.documentElement.scrollHeight]')
            params['clip'] = {'x': 0, 'y': 0, 'width': size[0], 'height': size[1], 'scale': 1}
            params['captureBeyondViewport'] = True
        data = self.send('Page.captureScreenshot', params)['data']
        with open(path, 'wb') as out:
            out.write(base64.b64decode(data))

    def errors(self):
        return self.exceptions + (self.evaluate('window.__kelvadoErrors || []') or [])

    def close(self):
        try:
            self._send('Browser.close')
        except (BrowserError, OSError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self._to_browser)
        os.close(self._from_browser)
        self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)


class Firefox:
    name = 'firefox-esr'

    # Prefs for a quiet, offline, first-run-free test profile.
    PREFS = {
        'marionette.port': 0,  # any free port, written to MarionetteActivePort
        'browser.shell.checkDefaultBrowser': False,
        'browser.startup.homepage_override.mstone': 'ignore',
        'browser.aboutwelcome.enabled': False,
        'datareporting.policy.dataSubmissionEnabled': False,
        'toolkit.telemetry.reportingpolicy.firstRun': False,
        'app.update.disabledForTesting': True,
        'network.captive-portal-service.enabled': False,
        'network.connectivity-service.enabled': False,
        'browser.safebrowsing.update.enabled': False,
        'extensions.update.enabled': False,
    }

    def __init__(self, width=1280, height=900, dark=False):
        self.profile = tempfile.mkdtemp(prefix='kelvado-firefox-')
        prefs = dict(self.PREFS)
        # 0 dark, 1 light: the scheme pages see.
        prefs['layout.css.prefers-color-scheme.content-override'] = 0 if dark else 1
        with open(os.path.join(self.profile, 'user.js'), 'w') as user:
            for key, value in prefs.items():
                user.write(f'user_pref({json.dumps(key)}, {json.dumps(value)});\n')
        self.log = open(os.path.join(self.profile, 'browser.log'), 'w')
        env = dict(os.environ, MOZ_HEADLESS='1', MOZ_CRASHREPORTER_DISABLE='1')
        env.pop('DISPLAY', None)
        env.pop('WAYLAND_DISPLAY', None)
        self.process = subprocess.Popen(
            ['firefox-esr', '--headless', '--marionette', '-remote-allow-system-access', '--no-remote', '--profile', self.profile,
             f'--width={width}', f'--height={height}', 'about:blank'],
            stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log, env=env)
        port_file = os.path.join(self.profile, 'MarionetteActivePort')
        _wait('Marionette', lambda: os.path.exists(port_file) and open(port_file).read().strip(), 60)
        port = int(open(port_file).read().strip())
        self.socket = socket.create_connection(('127.0.0.1', port), timeout=120)
        self._buffer = b''
        self._next_id = 0
        self._zoom = 1
        self._read_message()  # the server's greeting
        self._send('WebDriver:NewSession', {'capabilities': {'alwaysMatch': {
            'acceptInsecureCerts': False, 'timeouts': {'script': 120000}}}})
        self.set_width(width, height)

    def _read_message(self):
        # "length:json", the length in bytes
        while True:
            colon = self._buffer.find(b':')
            if colon >= 0 and len(self._buffer) - colon - 1 >= int(self._buffer[:colon]):
                break
            self._receive()
        end = colon + 1 + int(self._buffer[:colon])
        message, self._buffer = self._buffer[colon + 1:end], self._buffer[end:]
        return json.loads(message)

    def _receive(self):
        chunk = self.socket.recv(1 << 20)
        if not chunk:
            raise BrowserError('firefox closed the connection')
        self._buffer += chunk

    def _send(self, command, params=None):
        self._next_id += 1
        text = json.dumps([0, self._next_id, command, params or {}]).encode()
        self.socket.sendall(str(len(text)).encode() + b':' + text)
        while True:
            kind, reply_id, error, result = self._read_message()
            if kind == 1 and reply_id == self._next_id:
                if error:
                    raise BrowserError(f'{command}: {error.get("error")}: {error.get("message")}')
                return result

    def navigate(self, url):
        self._send('WebDriver:Navigate', {'url': url})
        self._apply_zoom()
        self.evaluate(ERROR_RECORDER)

    def evaluate(self, expression, context='content'):
        if context != 'content':
            self._send('Marionette:SetContext', {'value': context})
        try:
            # WebDriver awaits a returned promise.
            script = f'return (async () => ({expression}\n))();'
            try:
                return self._send('WebDriver:ExecuteScript', {'script': script, 'args': []})['value']
            except BrowserError as error:
                raise BrowserError(f'{error} in {expression[:200]}') from None
        finally:
            if context != 'content':
                self._send('Marionette:SetContext', {'value': 'content'})

    def _keys(self, actions):
        self._send('WebDriver:PerformActions',
                   {'actions': [{'type': 'key', 'id': 'keyboard', 'actions': actions}]})
        self._send('WebDriver:ReleaseActions')

    def press(self, key, shift=False):
        value = KEYS[key]['webdriver']
        actions = [{'type': 'keyDown', 'value': value}, {'type': 'keyUp', 'value': value}]
        if shift:
            shift_key = KEYS['Shift']['webdriver']
            actions = ([{'type': 'keyDown', 'value': shift_key}] + actions +
                       [{'type': 'keyUp', 'value': shift_key}])
        self._keys(actions)

    def type(self, text):
        actions = []
        for character in text:
            actions += [{'type': 'keyDown', 'value': character},
                        {'type': 'keyUp', 'value': character}]
        self._keys(actions)

    def clipboard(self):
        return self.evaluate("""(() => {
            const transfer = Cc['@mozilla.org/widget/transferable;1']
                .createInstance(Ci.nsITransferable);
            transfer.init(null);
            transfer.addDataFlavor('text/plain');
            Services.clipboard.getData(transfer, Services.clipboard.kGlobalClipboard);
            const data = {};
            transfer.getTransferData('text/plain', data);
            return data.value.QueryInterface(Ci.nsISupportsString).data;
        })()""", context='chrome')

    # Headless Firefox keeps its window at least this wide.
    NARROWEST = 500

    def set_width(self, width, height=900):
        # A narrower page is a zoomed one, as on a phone: Firefox zooms in steps of
        # 60 / k, so 1.5, 2 and 3 give whole CSS pixels.
        zoom = next((z for z in (1, 1.5, 2, 3) if width * z >= self.NARROWEST), 3)
        self._zoom = 1
        self._apply_zoom()
        self._send('WebDriver:SetWindowRect', {'width': int(width * zoom), 'height': height})
        inner = self.evaluate('window.innerWidth')
        if inner != int(width * zoom):  # the window's frame, if it has one
            self._send('WebDriver:SetWindowRect',
                       {'width': 2 * int(width * zoom) - inner, 'height': height})
        self._zoom = zoom
        self._apply_zoom()
        inner = self.evaluate('window.innerWidth')
        if inner != width:
            raise BrowserError(f'the page is {inner} pixels wide, not {width}')

    def _apply_zoom(self):
        # Zoom belongs to a site: set again after every load (file:// is one site).
        self.evaluate(f'(() => {{ gBrowser.selectedBrowser.fullZoom = {self._zoom}; }})()',
                      context='chrome')

    def set_dark(self, dark):
        # 0 dark, 1 light: what prefers-color-scheme tells pages.
        self.evaluate("Services.prefs.setIntPref("
                      "'layout.css.prefers-color-scheme.content-override', "
                      f"{0 if dark else 1})", context='chrome')

    def screenshot(self, path, full_page=True):
        data = self._send('WebDriver:TakeScreenshot', {'full': full_page})['value']
        with open(path, 'wb') as out:
            out.write(base64.b64decode(data))

    def errors(self):
        # Uncaught errors of pages from file://, also those before the recorder
        # ran, from the browser's console; console.error calls from the recorder.
        thrown = self.evaluate("""Services.console.getMessageArray()
            .filter((m) => m instanceof Ci.nsIScriptError && m.sourceName.startsWith('file:')
                           && !(m.flags & Ci.nsIScriptError.warningFlag)
                           && !(m.flags & Ci.nsIScriptError.infoFlag))
            .map((m) => `${m.sourceName}:${m.lineNumber}: ${m.errorMessage}`)""", context='chrome')
        return thrown + (self.evaluate('window.__kelvadoErrors || []') or [])

    def close(self):
        try:
            self._send('Marionette:Quit')
        except (BrowserError, OSError):
            pass
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.socket.close()
        self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)


BROWSERS = {'chromium': Chromium, 'firefox': Firefox}
