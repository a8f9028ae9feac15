-- Runs the plug-in in Ardour headless (ardour7-lua, JACK backend) on a MIDI track whose output goes to
-- a MIDI recorder, and rolls the transport from the session start for a few seconds, then stops.
--   create: makes the session, adds the track and the plug-in, rolls, stops, sets "acid_pitch_step1"
--           to the given value and saves;
--   reload: loads the saved session and rolls again.
-- Settings come from the environment, as ardour7-lua passes no arguments to a script:
--   QVT_ARDOUR_MODE create|reload, QVT_ARDOUR_SESSION folder, QVT_ARDOUR_FORMAT LV2|VST3,
--   QVT_ARDOUR_PLUGIN the LV2 URI or VST3 name, QVT_ARDOUR_RECORDER the recorder's JACK port,
--   QVT_ARDOUR_ROLL_SECONDS, QVT_ARDOUR_PITCH the new value of "acid_pitch_step1",
--   QVT_ARDOUR_LATENCY (optional) samples of latency after the plug-in: "QVT Latency" goes there,
--   QVT_ARDOUR_CLIENT the name of Ardour's JACK client.
-- Prints "QVT-OK <what>" for each step done; any failure raises an error (exit code 1).

local function setting(name)
	local value = os.getenv(name)
	assert(value and value ~= "", name .. " is not set")
	return value
end

local mode = setting("QVT_ARDOUR_MODE")
local folder = setting("QVT_ARDOUR_SESSION")
local format = setting("QVT_ARDOUR_FORMAT")
local pluginId = setting("QVT_ARDOUR_PLUGIN")
local recorder = setting("QVT_ARDOUR_RECORDER")
local rollSeconds = tonumber(setting("QVT_ARDOUR_ROLL_SECONDS"))
local latency = tonumber(os.getenv("QVT_ARDOUR_LATENCY") or "") or 0
local name = "qvt"
local parameterId, parameterName, parameterRange = "acid_pitch_step1", "Acid Pitch1", 12

local function done(what)
	print("QVT-OK " .. what)
	io.stdout:flush()
end

local function sleep(seconds)
	ARDOUR.LuaAPI.usleep(math.floor(seconds * 1000000))
end

-- The JACK client's name is the check's own (see jack_client_name in stop_pid.sh).
assert(AudioEngine:set_backend("JACK", setting("QVT_ARDOUR_CLIENT"), ""), "no JACK backend")
assert(AudioEngine:start(false) == 0, "the JACK backend does not start")
-- The session comes once the engine has settled, as it does in Ardour's own start-up: ports registered
-- while JACK still sends the engine's start-up notifications may be refused ("Cannot callback the server
-- in notification thread"), and a session without its transport master ports crashes when it rolls.
sleep(2)

local track
if mode == "create" then
	assert(create_session(folder, name, 44100), "cannot create the session")
	local midi = ARDOUR.ChanCount(ARDOUR.DataType("midi"), 1)
	local tracks = Session:new_midi_track(midi, midi, true, ARDOUR.PluginInfo(), nil, nil, 1, "seq",
		ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true, false)
	assert(tracks:size() == 1, "no MIDI track")
	track = tracks:front()
	local pluginType = format == "VST3" and ARDOUR.PluginType.VST3 or ARDOUR.PluginType.LV2
	local plugin = ARDOUR.LuaAPI.new_plugin(Session, pluginId, pluginType, "")
	assert(not plugin:isnil(), "Ardour cannot load " .. format .. " plug-in " .. pluginId)
	assert(track:add_processor_by_index(plugin, 0, nil, true) == 0, "cannot insert the plug-in")
	done("plug-in inserted")
	if latency > 0 then
		local latent = ARDOUR.LuaAPI.new_luaproc(Session, "QVT Latency")
		assert(not latent:isnil(), "Ardour has no processor \"QVT Latency\"")
		assert(track:add_processor_by_index(latent, 1, nil, true) == 0, "cannot insert the latency after the plug-in")
		done("latency inserted")
	end
else
	assert(load_session(folder, name), "cannot load the session")
	track = Session:route_by_name("seq"):to_track()
	assert(not track:isnil(), "no track in the reloaded session")
end

local insert = track:nth_plugin(0):to_insert()
assert(not insert:isnil(), "no plug-in on the track")

-- The master bus plays on the system's playback ports, as Ardour connects it in a new session: their
-- latency is the session's output latency.
local master = Session:master_out():output()
for i = 0, master:n_ports():n_audio() - 1 do
	local port, playback = master:nth(i), "system:playback_" .. (i + 1)
	if not port:connected_to(playback) then
		assert(master:connect(port, playback, nil) == 0, "cannot connect the master bus to " .. playback)
	end
end

-- The track's MIDI output goes to the recorder only.
local output = track:output()
output:disconnect_all(nil)
assert(output:connect(output:nth(0), recorder, nil) == 0, "cannot connect the track to " .. recorder)

-- Ardour's MIDI clock, which Ardour places on its own timeline as it does the track's output, goes to a
-- second recorder port: its ticks are the timeline the note-ons are measured against.
local clockRecorder = os.getenv("QVT_ARDOUR_CLOCK_RECORDER")
if clockRecorder and clockRecorder ~= "" then
	ARDOUR.config():set_send_midi_clock(true)
	local clockPort = AudioEngine:get_port_by_name("MIDI Clock out")
	assert(not clockPort:isnil(), "Ardour has no MIDI clock port")
	clockPort:disconnect_all()
	assert(clockPort:connect(clockRecorder) == 0, "cannot connect the MIDI clock to " .. clockRecorder)
	done("MIDI clock connected")
end

sleep(1)
print("QVT-INFO the track's playback latency: " .. track:playback_latency(false))
-- Ardour runs every track ahead of its timeline by the session's worst output latency.
print("QVT-INFO worst output latency: " .. Session:worst_output_latency())
print("QVT-INFO the master bus's playback latency: " .. master:nth(0):public_latency_range(true).max)
Session:goto_start(false)
sleep(0.5)
Session:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
sleep(rollSeconds)
Session:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
sleep(1.5)
done("rolled and stopped")

-- Ardour's control for the parameter: a VST3 parameter goes by its name, with a value from 0 to 1; an LV2
-- patch property is an automation control named after the property's URI.
local function parameterControl()
	local automatable = track:nth_plugin(0):to_automatable()
	for p in automatable:all_automatable_params():iter() do
		local control = automatable:automation_control(p, false)
		if not control:isnil() then
			local controlName = control:name()
			if controlName == parameterName or controlName:sub(-(#parameterId + 1)) == ":" .. parameterId then
				return control, format == "VST3" and parameterRange or 1
			end
		end
	end
	error("no parameter " .. parameterId)
end

local control, scale = parameterControl()
if mode == "create" then
	control:set_value(tonumber(setting("QVT_ARDOUR_PITCH")) / scale, PBD.GroupControlDisposition.NoGroup)
	sleep(1)
	Session:save_state("", false, false, false, false, false)
	done("saved")
else
	-- For the record only: what Ardour's own control shows after the reload.
	print("QVT-INFO Ardour's control shows " .. parameterId .. " = " .. control:get_value() * scale)
end

close_session()
