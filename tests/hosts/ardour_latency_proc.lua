-- A MIDI processor for Ardour that passes its input through unchanged and tells Ardour it delays it by
-- @LATENCY@ samples: after the plug-in on the track, it has Ardour's latency compensation run the plug-in that
-- far ahead of the timeline. ardour_check.sh puts the figure in place of the marker.
ardour { ["type"] = "dsp", name = "QVT Latency", license = "MIT", author = "QV-Plugins",
	description = [[Passes MIDI through and reports a fixed latency]] }

function dsp_ioconfig () return { { midi_in = 1, midi_out = 1, audio_in = 0, audio_out = 0 } } end

local outputs
function dsp_configure (ins, outs) outputs = outs end

function dsp_latency () return @LATENCY@ end

function dsp_runmap (bufs, in_map, out_map, n_samples, offset)
	ARDOUR.DSP.process_map (bufs, outputs, in_map, out_map, n_samples, offset)
end
