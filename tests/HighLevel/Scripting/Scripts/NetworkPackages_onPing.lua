function Tester.onPing ( )
	test.ok ( false, "an event sent through a server arrived" )
end
