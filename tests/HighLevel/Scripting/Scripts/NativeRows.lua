function Tester.onInit ( )
	-- The engine filled the harness plug-in's table as the game registered the plug-in.
	test.eq ( napi.countFilledSlots ( ), tonumber ( test.value ( "filled" ) ), "filled slots" )
	test.eq ( napi.listEmptySlots ( ), test.value ( "empty" ), "empty slots" )
	-- Each file of rows runs through the table; a failing row is reported by its number and slot.
	for i = 1, tonumber ( test.value ( "files" ) ) do
		local nFailures, sReport = napi.run ( test.value ( "rows" .. i ) )
		test.eq ( sReport, test.value ( "report" .. i ), test.value ( "file" .. i ) )
		test.eq ( nFailures, tonumber ( test.value ( "failures" .. i ) ), test.value ( "file" .. i ) )
	end
	test.done ( )
end
