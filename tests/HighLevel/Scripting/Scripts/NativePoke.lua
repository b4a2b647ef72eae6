-- Logs what arrived: "Poke" and each of five values, an object handle as "object".
function Tester.onPoke ( a, b, c, d, e )
	local o = { a, b, c, d, e }
	local s = "Poke"
	for i = 1, 5 do
		local v = o[i]
		if type ( v ) == "userdata" then v = "object" end
		s = s .. " " .. tostring ( v )
	end
	log.message ( s )
end
