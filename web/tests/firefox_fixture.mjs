// The page in Debian's Firefox ESR, driven through WebDriver BiDi, which Firefox speaks
// itself (puppeteer-core is the client; no driver binary in between). Headless Firefox has
// no WebGL, so it runs headed on a virtual X server of its own (Xvfb), at the same phone
// size as the Chromium tests.
import { execFileSync, spawn } from "node:child_process";
import puppeteer from "puppeteer-core";

import { PHONE, PAGE_DIR, waitForFirstFrame } from "./page_fixture.mjs";
import { serve } from "../../tools/web/serve.mjs";

function firefoxOnPath() {
  try {
    return execFileSync("sh", ["-c", "command -v firefox-esr || command -v firefox"], { encoding: "utf8" }).trim();
  } catch {
    throw new Error("firefox-esr is not on PATH: run scripts/deps.sh");
  }
}

// A virtual X server on a display number it picks itself; resolves with it running.
function startXvfb() {
  return new Promise((resolve, reject) => {
    const xvfb = spawn("Xvfb", ["-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
      { stdio: ["ignore", "pipe", "ignore"] });
    let said = "";
    xvfb.once("error", reject);
    xvfb.once("exit", (code) => reject(new Error(`Xvfb exited (${code}) before it was ready`)));
    xvfb.stdout.on("data", (chunk) => {
      said += chunk;
      if (said.includes("\n")) resolve({ xvfb, display: `:${said.trim()}` });
    });
  });
}

export async function startFirefox({ dir = PAGE_DIR } = {}) {
  const executablePath = firefoxOnPath();
  const { xvfb, display } = await startXvfb();
  const server = await serve({ dir, host: "127.0.0.1", port: 0 });
  let browser;
  try {
    browser = await puppeteer.launch({
      browser: "firefox", executablePath, headless: false,
      env: { ...process.env, DISPLAY: display },
      // Touch events as a phone's browser has them.
      extraPrefsFirefox: { "dom.w3c_touch_events.enabled": 1 },
    });
  } catch (error) {
    xvfb.kill();
    server.close();
    throw error;
  }
  return {
    browser,
    url: `http://127.0.0.1:${server.address().port}/`,
    // A new page at the phone's size (`device`, as the Chromium contexts take it), showing
    // the game's first frame.
    async openGame({ query = "?seed=1", device = PHONE } = {}) {
      const page = await browser.newPage();
      const problems = [];
      page.on("pageerror", (error) => problems.push(String(error)));
      await page.setViewport({ ...device.viewport, deviceScaleFactor: device.deviceScaleFactor,
        hasTouch: device.hasTouch, isMobile: device.isMobile });
      await page.goto(this.url + query);
      await waitForFirstFrame(page);
      return { page, problems };
    },
    async close() {
      await browser.close();
      xvfb.kill();
      await new Promise((resolve) => server.close(resolve));
    },
  };
}
