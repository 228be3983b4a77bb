// The bell: a short flash of the terminal's frame every time, and a soft tone unless the
// user has switched the sound off (which the page remembers).  Browsers let a page play
// sound only after the user has done something in it, so the tone's audio context is made
// at the first key or touch.

import { rememberSwitch, rememberedSwitch } from './switches.js';

const remembered = 'zobrilla.sound';

// A bell while the frame still flashes (a long paste refused, say) adds nothing to it.
function flash(frame) {
  frame.classList.add('ringing');
}

const toneLength = 0.07;

// 60 ms of a quiet 660 Hz tone, faded in and out so that it does not click.
function playTone(audio) {
  const start = audio.currentTime;
  const tone = audio.createOscillator();
  const volume = audio.createGain();
  tone.frequency.value = 660;
  volume.gain.setValueAtTime(0, start);
  volume.gain.linearRampToValueAtTime(0.08, start + 0.01);
  volume.gain.linearRampToValueAtTime(0, start + 0.06);
  tone.connect(volume).connect(audio.destination);
  tone.start(start);
  tone.stop(start + toneLength);
}

export function setUpBell(terminal, frame, soundButton) {
  let soundOn = rememberedSwitch(remembered, true);
  let audio = null;
  let toneEnds = 0;
  const showSwitch = () => {
    soundButton.textContent = soundOn ? 'Sound: on' : 'Sound: off';
    soundButton.setAttribute('aria-pressed', String(soundOn));
  };
  const wakeAudio = () => {
    if (!soundOn || typeof AudioContext !== 'function') return;
    audio ??= new AudioContext();
    if (audio.state === 'suspended') audio.resume();
  };
  for (const kind of ['keydown', 'pointerdown']) document.addEventListener(kind, wakeAudio, { capture: true });
  frame.addEventListener('animationend', () => frame.classList.remove('ringing'));
  soundButton.addEventListener('click', () => {
    soundOn = !soundOn;
    rememberSwitch(remembered, soundOn);
    showSwitch();
    wakeAudio();
  });
  showSwitch();
  terminal.onBell(() => {
    flash(frame);
    // Nor does it start a tone over the one that still sounds.
    if (soundOn && audio?.state === 'running' && audio.currentTime >= toneEnds) {
      playTone(audio);
      toneEnds = audio.currentTime + toneLength;
    }
  });
}
