function Tester.onInit ( )
	-- What the graphics device answers, each as a text: the capabilities -1 to 12 and 2.9, the
	-- number of resolutions, each of them, and the one past the last.
	local answers = ai.set ( "tAnswers" )
	for k = -1, 12 do
		table.add ( answers, tostring ( system.getGPUCapability ( k ) ) )
	end
	table.add ( answers, tostring ( system.getGPUCapability ( 2.9 ) ) )
	local count = system.getSupportedScreenResolutionCount ( )
	table.add ( answers, tostring ( count ) )
	for i = 0, count do
		local w, h = system.getSupportedScreenResolutionAt ( i )
		table.add ( answers, tostring ( w ) .. "x" .. tostring ( h ) )
	end
	test.done ( )
end
