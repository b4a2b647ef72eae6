function Tester.onInit ( )
	ai.changeState ( "second" )
	test.eq ( ai.set ( "nStep" ), 0, "the change waits for the next delivery" )
	test.done ( )
end
